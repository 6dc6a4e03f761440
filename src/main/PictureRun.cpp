#include "PictureRun.h"

#include "engine/core/Log.h"
#include "engine/data/AssetCatalogue.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/data/SceneManager.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

using namespace engine;

namespace {

// The frame time of the few frames the object gets to settle (its start()
// and first update, so components that build or place meshes have done so).
constexpr double kSettleDt = 1.0 / 60.0;

// Puts the object to draw into the active scene: a copy of a template, or
// of one object of a scene ("scene:Object/Path"). Empty on success, else why not.
std::string placeObject(App& app, const std::string& what, GameObject*& placed) {
    Engine& e = app.engine();
    const size_t colon = what.find(':');
    if (colon == std::string::npos) {
        if (!app.catalogue().contains(what)) {
            const auto hints = app.catalogue().closestKeys(what, 1);
            return "no template \"" + what + "\" in the catalogue" + (hints.empty() ? "" : " (did you mean " + hints[0] + "?)");
        }
        auto tmpl = app.catalogue().loadNow<ObjectTemplate>(what);
        if (!tmpl) return "the template \"" + what + "\" does not load (see the log)";
        e.changeScene("picture", [&placed, tmpl](Scene& s) { placed = tmpl->instantiate(s, vec3(0), quat(1, 0, 0, 0)); });
        e.frame(kSettleDt);
        return placed ? "" : "the template \"" + what + "\" made no object";
    }
    const std::string sceneKey = what.substr(0, colon), path = what.substr(colon + 1);
    if (!app.scenes().loadScene(sceneKey)) return "the scene \"" + sceneKey + "\" does not load (see the log)";
    e.frame(kSettleDt);
    GameObject* original = e.activeScene().find(path);
    if (!original) return "the scene \"" + sceneKey + "\" has no object \"" + path + "\"";
    // The copy waits in the kept scene while the rest of its scene goes.
    GameObject* kept = e.persistentScene().instantiate(*original, vec3(0), quat(1, 0, 0, 0));
    e.changeScene("picture", nullptr);
    e.frame(kSettleDt);
    placed = kept;
    return "";
}

// The world bounds of everything drawn, from the corners of each mesh's own box.
bool drawnCorners(const RenderWorld& world, std::vector<vec3>& corners) {
    corners.clear();
    for (const MeshRenderer* r : world.renderers()) {
        if (!r->sharedMesh() || r->sharedMesh()->empty()) continue;
        vec3 lo, hi;
        r->worldBounds(lo, hi);
        for (int i = 0; i < 8; ++i) corners.emplace_back(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    }
    return !corners.empty();
}

// Places the camera along the view direction and narrows its field of view
// until the object's corners just fit, with a small margin all round.
void frame(Camera& camera, const std::vector<vec3>& corners, float yawDeg, float pitchDeg) {
    vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (vec3 c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    const vec3 centre = (lo + hi) * 0.5f;
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 0.01f);
    const float yaw = glm::radians(yawDeg), pitch = glm::radians(pitchDeg);
    // Objects face +Z; the camera stands in front of them, looking back.
    const vec3 towardsCamera(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
    // A long lens: little perspective, as a shop's picture of an item has.
    const float startFov = 30;
    const float distance = radius / std::sin(glm::radians(startFov) * 0.5f);
    Transform& t = *camera.transform();
    t.setPosition(centre + towardsCamera * distance);
    t.setRotation(lookRotation(-towardsCamera));
    camera.nearClipPlane = std::max(0.01f, distance - radius * 1.5f);
    camera.farClipPlane = std::max(1000.0f, distance + radius * 2);
    // The box's middle is not the picture's middle: the camera slides
    // sideways until the object's outline is centred, then the field of
    // view closes in on it.
    float reach = 0;  // half the outline's larger side, as a slope (x / -z or y / -z) of view space
    for (int pass = 0; pass < 3; ++pass) {
        const glm::mat4 view = camera.viewMatrix();
        vec2 lowest(std::numeric_limits<float>::max()), highest(std::numeric_limits<float>::lowest());
        for (vec3 c : corners) {
            const glm::vec4 v = view * glm::vec4(c, 1);
            if (v.z >= -1e-4f) continue;
            const vec2 slope(v.x / -v.z, v.y / -v.z);
            lowest = glm::min(lowest, slope);
            highest = glm::max(highest, slope);
        }
        if (lowest.x > highest.x) break;
        const vec2 middle = (lowest + highest) * 0.5f;
        reach = std::max(highest.x - middle.x, highest.y - middle.y);
        t.setPosition(t.position() + (t.right() * middle.x + t.up() * middle.y) * distance);
    }
    camera.fieldOfView = reach > 0 ? glm::degrees(2 * std::atan(reach * 1.08f)) : startFov;
}

// Coverage and colour of each pixel from the same picture over black and
// over white: over white a pixel of coverage a reads a * c + (1 - a).
Image unmix(const Image& black, const Image& white) {
    Image out;
    out.width = black.width;
    out.height = black.height;
    out.pixels.resize(black.pixels.size());
    for (size_t i = 0; i + 3 < black.pixels.size(); i += 4) {
        int gap = 0;
        for (int c = 0; c < 3; ++c) gap = std::max(gap, int(white.pixels[i + c]) - int(black.pixels[i + c]));
        const int alpha = std::clamp(255 - gap, 0, 255);
        for (int c = 0; c < 3; ++c)
            out.pixels[i + c] = alpha == 0 ? 0 : uint8_t(std::min(255, (int(black.pixels[i + c]) * 255 + alpha / 2) / alpha));
        out.pixels[i + 3] = uint8_t(alpha);
    }
    return out;
}

// Averages each factor x factor block into one pixel, weighting colour by
// coverage so edges do not darken.
Image shrink(const Image& big, int factor) {
    if (factor <= 1) return big;
    Image out;
    out.width = big.width / factor;
    out.height = big.height / factor;
    out.pixels.resize(size_t(out.width) * size_t(out.height) * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const uint8_t* p = &big.pixels[(size_t(y * factor + dy) * size_t(big.width) + size_t(x * factor + dx)) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                    sum[3] += p[3];
                }
            uint8_t* q = &out.pixels[(size_t(y) * size_t(out.width) + size_t(x)) * 4];
            for (int c = 0; c < 3; ++c) q[c] = sum[3] ? uint8_t((sum[c] + sum[3] / 2) / sum[3]) : 0;
            q[3] = uint8_t((sum[3] + factor * factor / 2) / (factor * factor));
        }
    return out;
}

}  // namespace

int runPicture(const AppOptions& given) {
    AppOptions options = given;
    options.headless = true;  // no sound device, no browser: nothing but the picture
    options.startEmpty = true;
    const int side = options.pictureSize;

    Log windowLog;
    Window window(windowLog);
    // The display's size, asked before the window opens (it takes its own hold on SDL's video).
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "kitten: --picture needs a display (DISPLAY; Xvfb will do): %s\n", SDL_GetError());
        return 2;
    }
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 4096, 4096};
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const int room = std::min(usable.w, usable.h);
    if (side > room) {
        std::fprintf(stderr, "kitten: a %d px picture does not fit this display's %dx%d; ask for at most %d\n", side,
                     usable.w, usable.h, room);
        return 2;
    }
    // Drawn at twice the size and shrunk, when that fits, for smooth edges
    // whatever multisampling the driver has.
    const int factor = side * 2 <= room ? 2 : 1;
    const int drawn = side * factor;
    Window::Options wo;
    wo.width = drawn;
    wo.height = drawn;
    wo.resizable = false;
    wo.vsync = false;
    wo.hidden = true;
    if (!window.open(wo)) return 2;

    App app(options);
    std::string error;
    if (!app.start(error)) {
        if (!error.empty()) std::fprintf(stderr, "kitten: %s\n", error.c_str());
        return app.startExitCode();
    }
    Engine& e = app.engine();
    GameObject* placed = nullptr;
    if (error = placeObject(app, options.picture, placed); !error.empty()) {
        std::fprintf(stderr, "kitten: --picture %s: %s\n", options.picture.c_str(), error.c_str());
        app.shutdown();
        return 2;
    }

    RenderWorld* world = e.service<RenderWorld>();
    std::vector<vec3> corners;
    if (!world || !drawnCorners(*world, corners)) {
        std::fprintf(stderr, "kitten: --picture %s: the object draws nothing\n", options.picture.c_str());
        app.shutdown();
        return 2;
    }
    // Only the picture's own camera and sun: any the object brought along stand down.
    for (Camera* c : std::vector<Camera*>(world->cameras())) c->setEnabled(false);
    for (Light* l : std::vector<Light*>(world->lights())) l->setEnabled(false);
    GameObject* eye = e.activeScene().createObject("PictureCamera");
    eye->setTag("MainCamera");
    auto* camera = eye->addComponent<Camera>();
    frame(*camera, corners, options.pictureYaw, options.picturePitch);
    // The game's sun, from over the viewer's left shoulder.
    GameObject* sun = e.activeScene().createObject("PictureSun");
    const float sunYaw = glm::radians(options.pictureYaw - 50), sunPitch = glm::radians(55.0f);
    sun->transform().setRotation(lookRotation(-vec3(std::sin(sunYaw) * std::cos(sunPitch), std::sin(sunPitch),
                                                    std::cos(sunYaw) * std::cos(sunPitch))));
    sun->addComponent<Light>();

    QualitySettings* quality = e.service<QualitySettings>();
    QualityLevel level = quality && quality->levelCount() > 0 ? quality->levels().front() : QualityLevel{};
    level.renderScale = 1;
    level.edgeSmoothing = false;
    GlRenderer renderer(e.log());
    if (!renderer.init()) {
        app.shutdown();
        return 2;
    }
    renderer.vignette = 0;
    const glm::ivec2 size(drawn, drawn);
    auto draw = [&](Color background) {
        camera->clearColor = background;
        // Twice: the first frame fills the shadow maps the second one reads.
        renderer.render(world, level, size, nullptr);
        renderer.render(world, level, size, nullptr);
        return Screenshot::capture(size);
    };
    const Image overBlack = draw(Color(0, 0, 0, 1));
    const Image overWhite = draw(Color(1, 1, 1, 1));
    const Image picture = shrink(unmix(overBlack, overWhite), factor);
    const bool written = Screenshot::writePng(picture, options.pictureOut, e.log());
    if (written) e.log().info("Picture: {} ({}x{}) of {}", options.pictureOut, side, side, options.picture);
    app.shutdown();
    return written ? 0 : 1;
}
