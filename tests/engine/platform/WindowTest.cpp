// The window and the OpenGL renderer on a real display (Xvfb in tools/test):
// the screenshot is a real picture, the world is not mirrored, shadows fall
// at the quality levels that have them, the UI lands where it was laid out,
// and every quality level draws without a GL error. Without a display the
// cases skip, saying so.

#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/UiDrawList.h"
#include "support/TestEngine.h"

#include <dlfcn.h>
#include <link.h>
#include <stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace engine;

// libdbus, which SDL talks to for the screen saver and input methods, loses
// one read buffer when SDL closes its connection: nothing the game holds.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

std::shared_ptr<const Material> paint(Color c) {
    auto m = std::make_shared<Material>();
    m->color = c;
    return m;
}

// SDL unloads the display and GL driver libraries when it quits; whatever
// they keep for the life of the process would then look like leaks to the
// leak checker, with no names to tell them by. Holding a reference to every
// library loaded so far keeps them, and their memory, in place.
void pinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0]) dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD);
            return 0;
        },
        nullptr);
}

class WindowTest : public test::EngineTest {
protected:
    void SetUp() override {
        world = &engine->addService<RenderWorld>();
        quality = &engine->addService<QualitySettings>(engine->log());
        window = std::make_unique<Window>(engine->log());
        Window::Options o;
        o.width = 640;
        o.height = 360;
        o.vsync = false;
        o.resizable = false;
        if (!window->open(o)) {
            std::string why = logs->entries().empty() ? "" : logs->entries().back().message;
            GTEST_SKIP() << "no display to open a window on (" << why << "); run under Xvfb as tools/test does";
        }
        pinLoadedLibraries();
        renderer = std::make_unique<GlRenderer>(engine->log());
        ASSERT_TRUE(renderer->init()) << (logs->entries().empty() ? "" : logs->entries().back().message);
        window->pollEvents(*engine);
        size = window->drawableSize();
    }

    GameObject* box(const char* name, vec3 at, vec3 scale, Color c, MeshShape shape = MeshShape::Box) {
        GameObject* go = make(name);
        go->transform().setPosition(at);
        go->transform().setLocalScale(scale);
        auto* r = go->addComponent<MeshRenderer>();
        r->mesh = shape;
        r->setMaterial(paint(c));
        return go;
    }

    // A floor, a red box on the right, a blue one on the left, a box
    // floating over the middle, the sun straight overhead and a camera
    // behind and above, looking along +Z.
    void buildRoom() {
        box("Floor", {0, 0, 0}, {1, 1, 1}, Color(0.9f, 0.9f, 0.9f), MeshShape::Plane);
        box("Red", {2.5f, 0.5f, 1}, {1, 1, 1}, Color(0.9f, 0.1f, 0.1f));
        box("Blue", {-2.5f, 0.5f, 1}, {1, 1, 1}, Color(0.1f, 0.2f, 0.9f));
        box("Floating", {0, 1.5f, 0}, {0.8f, 0.8f, 0.8f}, Color(0.9f, 0.8f, 0.2f));
        GameObject* sun = make("Sun");
        sun->transform().setEulerAngles({90, 0, 0});
        sun->addComponent<Light>()->shadowStrength = 1;
        GameObject* eye = make("Camera");
        eye->setTag("MainCamera");
        eye->transform().setPosition({0, 4, -6});
        eye->transform().setRotation(lookRotation(vec3(0, 0, 0.5f) - vec3(0, 4, -6)));
        camera = eye->addComponent<Camera>();
    }

    // Draws a frame and reads it back, rows from the top.
    Image draw(const UiDrawList* ui = nullptr) {
        engine->frame(1.0 / 60);
        renderer->render(world, quality->active(), size, ui);
        Image picture = Screenshot::capture(size);
        window->swap();
        // KITTEN_TEST_PICTURES=folder keeps every picture for a look.
        if (const char* folder = std::getenv("KITTEN_TEST_PICTURES")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            Screenshot::writePng(picture, std::string(folder) + "/" + info->name() + "-" +
                                              std::to_string(++pictures_) + ".png", engine->log());
        }
        return picture;
    }

    // The colour at a screen pixel (origin bottom left, as cameras and the UI count).
    static vec3 at(const Image& img, vec2 p) {
        const int x = std::clamp(int(p.x), 0, img.width - 1);
        const int y = std::clamp(img.height - 1 - int(p.y), 0, img.height - 1);
        const uint8_t* px = &img.pixels[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
        return vec3(px[0], px[1], px[2]);
    }
    vec3 atWorld(const Image& img, vec3 world) const {
        const vec3 s = camera->worldToScreenPoint(world, vec2(size));
        return at(img, {s.x, s.y});
    }
    static float luminance(vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

    RenderWorld* world = nullptr;
    QualitySettings* quality = nullptr;
    Camera* camera = nullptr;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    glm::ivec2 size{0};
    int pictures_ = 0;
};

TEST_F(WindowTest, ScreenshotIsARealPicture) {
    buildRoom();
    draw();
    const Image shot = draw();
    ASSERT_EQ(shot.width, size.x);
    ASSERT_EQ(shot.height, size.y);

    const std::string path = (std::filesystem::temp_directory_path() /
                              ("kitten-window-test-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(Screenshot::writePng(shot, path, engine->log()));
    int w = 0, h = 0, channels = 0;
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr) << "the PNG reads back";
    EXPECT_EQ(w, size.x);
    EXPECT_EQ(h, size.y);
    // Not blank: the picture's brightness varies, and it holds many colours.
    double sum = 0, sumSq = 0;
    std::vector<uint32_t> colours;
    for (int i = 0; i < w * h; ++i) {
        const double l = luminance(vec3(png[i * 4], png[i * 4 + 1], png[i * 4 + 2]));
        sum += l;
        sumSq += l * l;
        if (i % 7 == 0) colours.push_back(uint32_t(png[i * 4]) << 16 | uint32_t(png[i * 4 + 1]) << 8 | png[i * 4 + 2]);
    }
    stbi_image_free(png);
    std::filesystem::remove(path);
    const double mean = sum / (w * h);
    EXPECT_GT(std::sqrt(sumSq / (w * h) - mean * mean), 15) << "brightness hardly varies: a blank picture";
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 200);
    EXPECT_FALSE(logs->contains(LogLevel::Error, "")) << logs->entries().back().message;
}

TEST_F(WindowTest, RightIsRightAndShadowsFallWhereTheLevelHasThem) {
    buildRoom();
    struct Case {
        int level;
        bool shadows;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        quality->setLevel(c.level);
        draw();
        const Image shot = draw();
        SCOPED_TRACE(testing::Message() << "quality level " << quality->active().name);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

        const vec3 red = atWorld(shot, {2.5f, 0.6f, 0.6f});
        const vec3 blue = atWorld(shot, {-2.5f, 0.6f, 0.6f});
        EXPECT_GT(camera->worldToScreenPoint({2.5f, 0.5f, 1}, vec2(size)).x, size.x / 2.0f);
        EXPECT_GT(red.r, red.b + 60) << "the red box on the right shows red";
        EXPECT_GT(blue.b, blue.r + 60) << "the blue box on the left shows blue";

        const float shaded = luminance(atWorld(shot, {0, 0, 0}));
        const float lit = luminance(atWorld(shot, {0, 0, -2}));
        if (c.shadows) EXPECT_LT(shaded, lit * 0.75f) << "under the floating box: " << shaded << " vs " << lit;
        else EXPECT_NEAR(shaded, lit, lit * 0.1f) << "no shadows at this level";
    }
}

TEST_F(WindowTest, UiLandsWhereItWasLaidOut) {
    buildRoom();
    UiDrawList ui;
    ui.setScreenSize(vec2(size));
    UiShadow shadow;
    shadow.color = Color(0, 0, 0, 0.5f);
    shadow.blur = 12;
    const Color green(0.2f, 0.8f, 0.3f, 1);
    ui.addRoundedRect({20, float(size.y) - 80, 120, 60}, green, 16, shadow);
    auto checker = std::make_shared<Image>();
    checker->width = checker->height = 2;
    checker->pixels = {255, 255, 0, 255, 255, 0, 255, 255, 0, 255, 255, 255, 255, 255, 255, 255};
    ui.addImage({float(size.x) - 120, 20, 100, 100}, checker, {0, 0}, {1, 1}, Color::white(), 0.5f);
    const Image shot = draw(&ui);

    const vec3 panel = at(shot, {80, float(size.y) - 50});
    EXPECT_NEAR(panel.r, 51, 3);
    EXPECT_NEAR(panel.g, 204, 3);
    EXPECT_NEAR(panel.b, 77, 3);
    // Rounded: the very corner is not green.
    const vec3 corner = at(shot, {21, float(size.y) - 21});
    EXPECT_GT(std::abs(corner.g - 204) + std::abs(corner.r - 51), 40);
    // The picture's top-left texel is at its top-left, and only the left half shows.
    const vec3 topLeft = at(shot, {float(size.x) - 110, 110});
    EXPECT_GT(topLeft.r, 200);
    EXPECT_GT(topLeft.g, 200);
    EXPECT_LT(topLeft.b, 60) << "yellow texel";
    const vec3 bottomLeft = at(shot, {float(size.x) - 110, 30});
    EXPECT_LT(bottomLeft.r, 60) << "cyan texel";
    const vec3 hidden = at(shot, {float(size.x) - 40, 110});
    EXPECT_GT(std::abs(hidden.b - 255.0f) + std::abs(hidden.g), 40) << "the right half is not drawn";
}

TEST_F(WindowTest, ParticlesAndTransparentMeshesDraw) {
    buildRoom();
    auto* ps = make("Sparks")->addComponent<ParticleSystem>();
    ps->transform()->setPosition({0, 2.5f, 0});
    ps->burst = 30;
    ps->lifetime = 5;
    ps->speed = 0.2f;
    ps->color = Color(1, 0, 1, 1);
    ps->stop();
    ps->play();
    draw();
    const vec3 floorSeen = atWorld(draw(), {-1, 0.5f, -2.5f});
    GameObject* glass = box("Glass", {-1, 0.5f, -2}, {1, 1, 1}, Color::white());
    auto m = std::make_shared<Material>();
    m->color = Color(0, 1, 0, 0.5f);
    m->transparent = true;
    glass->getComponent<MeshRenderer>()->setMaterial(m);
    draw();
    const Image shot = draw();
    EXPECT_GT(renderer->stats().particles, 0);
    const vec3 spark = atWorld(shot, ps->transform()->position());
    EXPECT_GT(spark.r, spark.g + 40) << "magenta sparks";
    // Half-transparent green over the white floor: red drops, green stays, the floor still shows.
    const vec3 seen = atWorld(shot, {-1, 0.5f, -2.5f});
    EXPECT_LT(seen.r, floorSeen.r - 25);
    EXPECT_GT(seen.g, seen.r + 20);
    EXPECT_GT(seen.r, 60) << "the floor behind shows through";
}

TEST_F(WindowTest, StillMeshesSharingAMaterialDrawInOneBatchAndLookTheSame) {
    buildRoom();
    quality->setLevel(2);
    // A row of twelve crates of one material on the floor, in one 16 m cell.
    const auto wood = paint(Color(0.7f, 0.45f, 0.2f));
    std::vector<MeshRenderer*> crates;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = box("Crate", {0.25f + 0.45f * float(i), 0.2f, 2.5f}, {0.4f, 0.4f, 0.4f}, Color::white());
        crates.push_back(go->getComponent<MeshRenderer>());
        crates.back()->setMaterial(wood);
    }
    const Image loose = draw();
    const int looseCalls = renderer->stats().drawCalls;
    for (int i = 0; i < 12; ++i) draw();  // they have stood still long enough to be batched
    const Image batched = draw();
    const int batchedCalls = renderer->stats().drawCalls;
    EXPECT_LE(batchedCalls, looseCalls - 11) << "the twelve crates in one draw";
    int differing = 0;
    for (size_t i = 0; i < batched.pixels.size(); i += 4)
        differing += std::abs(int(batched.pixels[i]) - int(loose.pixels[i])) > 8 ? 1 : 0;
    EXPECT_LT(differing, 40) << "the batch is drawn where and as the crates were";

    // One crate moves: it leaves the batch and shows where it went.
    crates[0]->transform()->setPosition({0, 0.2f, -1.5f});
    const Image moved = draw();
    EXPECT_EQ(renderer->stats().drawCalls, batchedCalls + 1) << "the eleven still in their batch, the moved one alone";
    const vec3 crate = atWorld(moved, {0, 0.4f, -1.5f});
    EXPECT_GT(crate.r, crate.b + 40) << "the moved crate shows at its new place";
}

TEST_F(WindowTest, AFadedMeshShowsWhatIsBehindIt) {
    buildRoom();
    quality->setLevel(2);
    // A white wall in front of the red box.
    GameObject* wall = box("Wall", {2.5f, 0.5f, 0.2f}, {1.6f, 1.6f, 0.1f}, Color::white());
    draw();
    const vec3 solid = atWorld(draw(), {2.5f, 0.5f, 0.15f});
    EXPECT_LT(std::abs(solid.r - solid.b), 30) << "the wall hides the red box";
    wall->getComponent<MeshRenderer>()->fade = 0.3f;
    const vec3 faded = atWorld(draw(), {2.5f, 0.5f, 0.15f});
    EXPECT_GT(faded.r, faded.b + 60) << "through the faded wall the red box shows";
}

TEST_F(WindowTest, ABigLevelsStillShadowsAreDrawnAgainOnlyWhenTheCameraGoesFar) {
    buildRoom();
    // A crate 300 m away makes the level too big for one map of all of it.
    box("FarCrate", {300, 0.5f, 300}, {1, 1, 1}, Color::white());
    int redraws = 0;
    for (int i = 0; i < 15; ++i) {
        draw();
        redraws += renderer->stats().stillShadowRedraws;
    }
    EXPECT_EQ(redraws, 1) << "once the crates stand still, their shadows are drawn once";
    auto shadowFalls = [&] {
        const Image shot = draw();
        const float shaded = luminance(atWorld(shot, {0, 0, 0}));
        const float lit = luminance(atWorld(shot, {0, 0, -2}));
        EXPECT_LT(shaded, lit * 0.75f) << "under the floating box: " << shaded << " vs " << lit;
        return renderer->stats().stillShadowRedraws;
    };
    EXPECT_EQ(shadowFalls(), 0);

    // A step aside keeps the map; going far draws the still shadows again round the camera.
    camera->transform()->setPosition({0.5f, 4, -6});
    EXPECT_EQ(shadowFalls(), 0) << "half a metre is not far";
    camera->transform()->setPosition({0, 4, -26});
    camera->transform()->setRotation(lookRotation(vec3(0, 0, 0.5f) - vec3(0, 4, -26)));
    EXPECT_EQ(shadowFalls(), 1) << "twenty metres back is far";
    EXPECT_EQ(shadowFalls(), 0);
}

TEST_F(WindowTest, AMovingCastersShadowGoesWithItAndLeavesNoneBehind) {
    buildRoom();
    GameObject* floating = nullptr;
    for (MeshRenderer* r : world->renderers())
        if (r->gameObject()->name() == "Floating") floating = r->gameObject();
    ASSERT_NE(floating, nullptr);
    for (int i = 0; i < 15; ++i) draw();  // the room stands still and its shadows are kept
    // The box glides 1.2 m to the right, a step a frame, and goes on moving on the spot.
    Image shot;
    for (int i = 1; i <= 12; ++i) {
        floating->transform().setPosition({0.1f * float(i), 1.5f, 0});
        shot = draw();
    }
    floating->transform().setPosition({1.2f, 1.5f, 0});
    shot = draw();
    const float lit = luminance(atWorld(shot, {0, 0, -2}));
    const float left = luminance(atWorld(shot, {0, 0, 0}));
    const float under = luminance(atWorld(shot, {1.2f, 0, 0}));
    EXPECT_NEAR(left, lit, lit * 0.1f) << "where the box was, the floor is lit again";
    EXPECT_LT(under, lit * 0.75f) << "under the box where it is now: " << under << " vs " << lit;
}

TEST_F(WindowTest, InputIsInDrawablePixelsFromTheBottomLeft) {
    const glm::ivec2 points = window->windowSize();
    const vec2 topLeft = window->toPixels(0, 0);
    EXPECT_EQ(topLeft, vec2(0, float(size.y)));
    const vec2 bottomRight = window->toPixels(float(points.x), float(points.y));
    EXPECT_EQ(bottomRight, vec2(float(size.x), 0));
    EXPECT_EQ(engine->input().screenSize(), vec2(size));
}

}  // namespace
