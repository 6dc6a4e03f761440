/*
 * Draws a frame: the scene goes into an offscreen target, which is then copied to the window with
 * the UI laid over it. Renderers that have stood still are merged into batches and the others are
 * drawn one by one. Shadows work the same way, with a map of the still casters that is kept
 * between frames and copied under the moving ones. Frame numbers from one counter decide what
 * counts as still. The shadow pass, the cameras and the warm-up draws take turns with the same
 * item list, so their order in render() matters, and init() must succeed first.
 */
#include "engine/render/gl/GlRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/ui/UiDrawList.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace engine {

namespace {

// Colours are stored with a gamma of about 2.2 and lit in linear space, so 0.5 becomes about 0.22.
// Negative channels are raised to 0 first, because pow of a negative base is undefined.
vec3 toLinear(const Color& c) { return glm::pow(glm::max(vec3(c.r, c.g, c.b), vec3(0)), vec3(2.2f)); }

// The six planes of a view's frustum, each (normal, distance) facing inwards.
struct Frustum {
    std::array<vec4, 6> planes;
    // A point is in view when each of its clip coordinates lies between -w and w. Each of those
    // six tests is the last row of m plus or minus another row, and transposing makes the rows
    // available as columns. The planes are not normalised, which is enough here because sees()
    // looks at the sign alone.
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    }
    // Tests a world-space box and may answer true for one just outside a corner of the frustum,
    // but does not reject a box that is partly in view. If even the furthest corner is behind a
    // plane, the whole box is.
    bool sees(vec3 lo, vec3 hi) const {
        for (const vec4& p : planes) {
            // The box corner furthest along the plane's normal.
            const vec3 far(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
            if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
        }
        return true;
    }
};

// Gives the axis-aligned world box around the mesh's transformed box, which can be larger than the
// mesh: a 2 x 2 square turned by 45 degrees comes out about 2.83 wide.
void transformBounds(const glm::mat4& m, const Mesh& mesh, vec3& lo, vec3& hi) {
    // The centre and extents of the box, carried through the matrix.
    const vec3 c = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
    const vec3 e = (mesh.boundsMax() - mesh.boundsMin()) * 0.5f;
    const vec3 wc = vec3(m * glm::vec4(c, 1));
    // Absolute values add up how far each local axis reaches along each world axis, so mirrored or
    // turned axes cannot cancel out.
    const vec3 we = glm::abs(vec3(m[0])) * e.x + glm::abs(vec3(m[1])) * e.y + glm::abs(vec3(m[2])) * e.z;
    lo = wc - we;
    hi = wc + we;
}

// Being static, it keeps one address for the whole run, so draw items can hold a pointer to it.
const Material& defaultMaterial() {
    static const Material m = [] {
        Material d;
        d.name = "default";
        d.color = Color(0.8f, 0.8f, 0.8f, 1);
        return d;
    }();
    return m;
}

}  // namespace

// Only the address of the log is kept, so the log must outlive the renderer.
GlRenderer::GlRenderer(Log& log) : log_(&log), ui_(textures_) {}

// Names that are still 0 were not created, because init() did not get that far or no moving caster
// was ever drawn. The GL context must still be current.
GlRenderer::~GlRenderer() {
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (particleCorners_) glDeleteBuffers(1, &particleCorners_);
    if (particleInstances_) glDeleteBuffers(1, &particleInstances_);
    if (movingVao_) glDeleteVertexArrays(1, &movingVao_);
    if (movingVbo_) glDeleteBuffers(1, &movingVbo_);
    if (movingEbo_) glDeleteBuffers(1, &movingEbo_);
}

// Call once with a current GL context, before render(). Each build stands to the left of its &&,
// so one failure does not stop the others from being tried and logged. On failure ready_ stays
// unset and render() does no drawing.
bool GlRenderer::init() {
    bool ok = buildLit(0, false);
    ok = depth_.build("depth", glsl::depthVertex, glsl::depthFragment, *log_) && ok;
    ok = particles_.build("particles", glsl::particleVertex, glsl::particleFragment, *log_) && ok;
    ok = compositeProgram(false) && ok;
    ok = ui_.init(*log_) && ok;
    if (!ok) return false;

    depthModel_ = depth_.uniform("uLightModel");
    particleViewProj_ = particles_.uniform("uViewProj");
    particleRight_ = particles_.uniform("uCameraRight");
    particleUp_ = particles_.uniform("uCameraUp");

    // The core profile refuses to draw without a bound vertex array, even when no attributes are
    // read, as in composite().
    glGenVertexArrays(1, &emptyVao_);

    // Particles: one quad of corners, one instance per particle.
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleCorners_);
    glGenBuffers(1, &particleInstances_);
    glBindVertexArray(particleVao_);
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    glEnableVertexAttribArray(1);
    // An instance is two vec4: position with size, then colour. The divisor of 1 makes these
    // advance once per particle, while the corners advance once per vertex.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(sizeof(vec4)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);

    opaque_.reserve(512);
    transparent_.reserve(128);
    particleData_.reserve(1024);
    cameras_.reserve(8);
    ready_ = true;
    return true;
}

// Compiles one variant of the lit shader and looks up its uniforms. Shadows is 0 for none, 1 for
// hard and 2 for the other shadow qualities, the same numbers shadowModeNow_ takes.
bool GlRenderer::buildLit(int shadows, bool textured) {
    LitProgram& p = lit_[shadows][textured];
    const std::string defines =
        "#define SHADOWS " + std::to_string(shadows) + "\n#define TEXTURED " + (textured ? "1" : "0") + "\n";
    if (!p.shader.build("lit", glsl::litVertex, glsl::litFragment, *log_, defines)) return false;
    const GlShader& sh = p.shader;
    p.model = sh.uniform("uModel");
    p.normalMatrix = sh.uniform("uNormalMatrix");
    p.viewProj = sh.uniform("uViewProj");
    p.lightViewProj = sh.uniform("uLightViewProj");
    p.shadowNormalOffset = sh.uniform("uShadowNormalOffset");
    p.color = sh.uniform("uColor");
    p.texture = sh.uniform("uTexture");
    p.lightDir = sh.uniform("uLightDir");
    p.lightColor = sh.uniform("uLightColor");
    p.ambientSky = sh.uniform("uAmbientSky");
    p.ambientGround = sh.uniform("uAmbientGround");
    p.shadowMap = sh.uniform("uShadowMap");
    p.shadowTexel = sh.uniform("uShadowTexel");
    p.shadowStrength = sh.uniform("uShadowStrength");
    p.shadowDistance = sh.uniform("uShadowDistance");
    p.cameraPos = sh.uniform("uCameraPos");
    p.fogColor = sh.uniform("uFogColor");
    p.fogRange = sh.uniform("uFogRange");
    sh.use();
    // Sampler units are stored in the program, so setting them once is enough: drawItems() binds
    // material textures to unit 0 and the shadow map is bound to unit 1.
    GlShader::set(p.texture, 0);
    GlShader::set(p.shadowMap, 1);
    return true;
}

// Returns null for a variant that could not be built. The failure is remembered, so it is not
// compiled again for each item, and drawItems() skips what needs it.
GlRenderer::LitProgram* GlRenderer::lit(int shadows, bool textured) {
    LitProgram& p = lit_[shadows][textured];
    // A variant is built the first time a frame needs it, so starting up
    // builds only the one the first picture uses.
    if (!p.shader.valid() && !p.failed) p.failed = !buildLit(shadows, textured);
    return p.failed ? nullptr : &p;
}

// Draws one frame; world and ui may be null. Batches are brought up to date before the cameras
// draw them, and shadows are drawn before the cameras sample them.
void GlRenderer::render(const RenderWorld* world, const QualityLevel& quality, glm::ivec2 drawable,
                        const UiDrawList* ui) {
    stats_ = {};
    ++frame_;
    if (!ready_ || drawable.x <= 0 || drawable.y <= 0) return;

    const float scale = std::clamp(quality.renderScale, 0.25f, 1.0f);
    // Adding 0.5 rounds to the nearest pixel: a 1281 x 721 window at scale 0.5 gives 641 x 361.
    // The lower bound keeps a tiny window from giving an empty target.
    const glm::ivec2 size = glm::max(glm::ivec2(glm::vec2(drawable) * scale + 0.5f), glm::ivec2(1));
    int samples = quality.antiAliasing >= 2 ? quality.antiAliasing : 0;
    // A sample count that failed before is not tried again, so the attempt and its warning do not
    // repeat each frame.
    if (samples == failedSamples_) samples = 0;
    if (!target_.ensure(size.x, size.y, samples)) {
        if (samples) {
            log_->warning("Renderer: {}x multisampling is not available here; drawing without it", samples);
            failedSamples_ = samples;
        }
        if (!target_.ensure(size.x, size.y, 0)) {
            log_->error("Renderer: the {}x{} scene buffer cannot be made", size.x, size.y);
            return;
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the front of a triangle is its clockwise side, see Mesh.h
    const float aspect = float(size.x) / float(size.y);

    cameras_.clear();
    if (world) world->camerasByDepth(cameras_);
    if (world && !cameras_.empty()) updateBatches(*world);
    const Light* light = world ? world->mainLight() : nullptr;
    // A light implies a world, and the camera test makes sure that there is a view to fit the map
    // to, so the block below can use both without checks.
    const bool shadows = light && light->shadows && quality.shadows != ShadowQuality::Off && !cameras_.empty();
    if (shadows) {
        // One shadow map serves all cameras. It is fitted to the main camera, or to the one drawn
        // last when there is no main camera.
        const Camera* shadowCamera = world->mainCamera() ? world->mainCamera() : cameras_.back();
        drawShadows(*world, *light, *shadowCamera, quality, aspect);
        shadowModeNow_ = quality.shadows == ShadowQuality::Hard ? 1 : 2;
    } else {
        shadowModeNow_ = 0;
        // A level without shadows gives the map's memory back.
        if (quality.shadows == ShadowQuality::Off) shadowMap_.release();
    }

    // The shadow pass draws into its own map, so the scene target has to be bound after it.
    target_.bindForDrawing();
    // With no camera nothing else clears the target, and the previous picture would stay in it.
    if (cameras_.empty()) {
        glClearColor(0.02f, 0.02f, 0.03f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The first camera clears the colours and the later ones draw over its picture. The loop does
    // not run without a world, because cameras_ is then empty.
    for (size_t i = 0; i < cameras_.size(); ++i)
        drawCamera(*world, *cameras_[i], i == 0, light, shadows, aspect);
    const int shadowMode = quality.shadows == ShadowQuality::Off ? 0 : quality.shadows == ShadowQuality::Hard ? 1 : 2;
    {
        // The frame's figures count what it showed.
        const Stats shown = stats_;
        // The first picture builds its own programs; readying more would hold the game's start back.
        if (frame_ > 1) prepareNext(shadowMode, std::clamp(quality.shadowResolution, 256, 8192));
        // The warm-up draws went through the same counters as the picture, so their counts are
        // taken out again.
        stats_ = shown;
    }
    target_.resolve();
    ui_.update(ui, drawable);
    // Smoothing reads the picture pixel for pixel, so it needs it at the screen's size.
    composite(drawable, quality.edgeSmoothing && size == drawable);
    // The overlay follows composite(), which writes with blending off and would otherwise cover
    // it.
    ui_.overlay(drawable);
    stats_.drawCalls += ui_.drawCalls();
    stats_.uiRepainted = ui_.repainted();

    // Freeing waits until the drawing is done, because the draw items point into the mesh cache.
    // At 60 frames a second this happens every two seconds.
    if (frame_ % 120 == 0) {
        meshes_.prune();
        textures_.prune();
    }
}

// Records when a renderer last changed its matrix, mesh or mesh version. A renderer seen for the
// first time counts as changed now, so it has to wait before it is still. A second call in the
// same frame, from drawShadows() after updateBatches(), finds nothing new and leaves lastChange
// alone.
const GlRenderer::Caster& GlRenderer::track(const MeshRenderer* r, const glm::mat4& model, const Mesh& mesh) {
    auto [it, fresh] = still_.try_emplace(r);
    Caster& c = it->second;
    if (fresh || c.model != model || c.mesh != &mesh || c.version != mesh.version()) {
        c.model = model;
        c.mesh = &mesh;
        c.version = mesh.version();
        c.lastChange = frame_;
    }
    c.lastSeen = frame_;
    return c;
}

// Sorts the renderers into loose_ and batchable_ each frame, but merges meshes again only when the
// key of the batchable ones has changed. Both lists serve all cameras of the frame, so nothing is
// culled by view here.
void GlRenderer::updateBatches(const RenderWorld& world) {
    loose_.clear();
    batchable_.clear();
    // Mixed into a key of the renderers standing still and of when each last changed.
    uint64_t key = 1469598103934665603ull;
    // Each byte is folded in by xor and multiply, so order counts as well as value: the same
    // renderers listed in another order give another key.
    auto mix = [&key](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) key = (key ^ p[i]) * 1099511628211ull;
    };
    for (MeshRenderer* r : world.renderers()) {
        std::shared_ptr<const Mesh> mesh = r->sharedMesh();
        if (!mesh || mesh->empty()) continue;
        const glm::mat4 model = r->transform()->localToWorld();
        const Caster& c = track(r, model, *mesh);
        // One opaque material at full opacity, on a small mesh that has stood
        // still. Walls and floors stay on their own: few, and drawn in their
        // own place in the nearest-first order, they keep hiding the pixels
        // behind them.
        const bool opaque = r->materials.size() <= 1 && (r->materials.empty() || !r->materials[0] ||
                                                         !r->materials[0]->transparent);
        // The size is measured in world space, so a small mesh scaled up can be too large for a
        // batch.
        vec3 lo, hi;
        transformBounds(model, *mesh, lo, hi);
        if (opaque && r->fade >= 1 && frame_ - c.lastChange >= kStillFrames && mesh->vertexCount() <= 4096 &&
            glm::length(hi - lo) <= kBatchedSize) {
            batchable_.push_back(r);
            mix(&r, sizeof r);
            // This frame number stands in for the matrix, the mesh and its version, since track()
            // moves it when any of them changes.
            mix(&c.lastChange, sizeof c.lastChange);
            mix(&r->receiveShadows, sizeof r->receiveShadows);
            // The material goes in by address. A batch holds the material itself, so a new colour
            // shows without a rebuild, while turning it transparent moves the renderer to loose_
            // and so changes the key.
            const Material* m = r->material().get();
            mix(&m, sizeof m);
        } else {
            loose_.push_back(r);
        }
    }
    // Forget renderers that are gone.
    if (frame_ % 120 == 0)
        for (auto it = still_.begin(); it != still_.end();)
            it = frame_ - it->second.lastSeen > 120 ? still_.erase(it) : std::next(it);
    // The batches built earlier still match what stands still, so the costly part below is
    // skipped.
    if (key == batchKey_) return;
    batchKey_ = key;

    // Grouped by what a draw call shares, and by cell.
    struct Group {
        // The cell keeps a batch compact. Without it, props with one material across the whole
        // level would merge into a mesh that is nearly always partly in view and could not be
        // culled.
        std::shared_ptr<const Material> material;
        bool doubleSided, receiveShadows;
        glm::ivec3 cell;
        std::vector<MeshRenderer*> members;
    };
    std::vector<Group> groups;
    for (MeshRenderer* r : batchable_) {
        const std::shared_ptr<const Mesh> mesh = r->sharedMesh();
        vec3 lo, hi;
        // The entry exists because track() saw this renderer earlier in the same call, and the
        // clean-up above drops only those unseen for more than 120 frames.
        transformBounds(still_.at(r).model, *mesh, lo, hi);
        // Cells are 16 units wide and chosen by the box's centre. Floor, unlike a cast, keeps the
        // cells equal across zero: a centre at 20 falls in cell 1, one at 5 in cell 0 and one at
        // -1 in cell -1.
        const glm::ivec3 cell(glm::floor((lo + hi) * 0.5f / 16.0f));
        const std::shared_ptr<const Material>& m = r->material();
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) {
            return x.material == m && x.doubleSided == mesh->doubleSided && x.receiveShadows == r->receiveShadows &&
                   x.cell == cell;
        });
        if (g == groups.end()) g = groups.insert(groups.end(), {m, mesh->doubleSided, r->receiveShadows, cell, {}});
        g->members.push_back(r);
    }
    batches_.clear();
    for (const Group& g : groups) {
        std::vector<vec3> positions, normals;
        std::vector<vec2> uvs;
        std::vector<Color> colors;
        std::vector<uint32_t> indices;
        for (MeshRenderer* r : g.members) {
            const std::shared_ptr<const Mesh> mesh = r->sharedMesh();
            const glm::mat4& model = still_.at(r).model;
            // The inverse transpose keeps normals at right angles to their surface under uneven
            // scaling. It can change their length, so they are normalised below.
            const glm::mat3 normalMatrix = glm::mat3(glm::inverseTranspose(model));
            // Indices are shifted past the vertices already merged: after a first mesh of 24
            // vertices, index 0 of the second becomes 24.
            const auto base = uint32_t(positions.size());
            for (size_t i = 0; i < mesh->vertexCount(); ++i) {
                positions.push_back(vec3(model * glm::vec4(mesh->positions()[i], 1)));
                normals.push_back(glm::normalize(normalMatrix * mesh->normals()[i]));
                uvs.push_back(mesh->uvs()[i]);
                colors.push_back(mesh->colors()[i]);
            }
            for (uint32_t index : mesh->indices()) indices.push_back(base + index);
        }
        auto mesh = std::make_shared<Mesh>();
        if (!mesh->set(std::move(positions), std::move(indices), std::move(normals), std::move(uvs), std::move(colors)))
            continue;
        mesh->doubleSided = g.doubleSided;
        // The vertices are already in world space, so these bounds are too, and drawCamera() draws
        // the batch with an identity matrix.
        batches_.push_back({mesh, g.material, g.receiveShadows, mesh->boundsMin(), mesh->boundsMax()});
    }
}

// Gathers the casters, chooses the map's view, redraws the still map if its key changed, copies it
// into shadowMap_ and draws the moving casters on top. It leaves shadowMap_ and shadowDistance_
// ready for drawCamera(), and the shadow map as the bound target.
void GlRenderer::drawShadows(const RenderWorld& world, const Light& light, const Camera& camera,
                             const QualityLevel& quality, float aspect) {
    const int resolution = std::clamp(quality.shadowResolution, 256, 8192);
    if (shadowMap_.resolution() != resolution || !shadowMap_.texture()) heldKey_ = 0;  // made again: holds nothing
    shadowMap_.ensure(resolution);
    // Bounds of everything that casts, and of what stands still, for the sun's view.
    vec3 sceneMin(std::numeric_limits<float>::max()), sceneMax(std::numeric_limits<float>::lowest());
    // The bounds start inside out, minimum above maximum, so the first box replaces them. If they
    // stay that way, nothing stands still, which is tested further down.
    vec3 stillMin = sceneMin, stillMax = sceneMax;
    // Mixed into a key of what stands still: when it changes, the still casters are drawn again.
    uint64_t stillKey = 1469598103934665603ull;
    auto mix = [&stillKey](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) stillKey = (stillKey ^ p[i]) * 1099511628211ull;
    };
    opaque_.clear();
    movingCasters_.clear();
    for (MeshRenderer* r : world.renderers()) {
        if (!r->castShadows) continue;
        std::shared_ptr<const Mesh> mesh = r->sharedMesh();
        if (!mesh || mesh->empty()) continue;
        // One opaque or empty material slot is enough to cast, and so is having no materials. A
        // renderer whose materials are all transparent casts nothing.
        bool opaque = r->materials.empty();
        for (const auto& m : r->materials) opaque = opaque || !m || !m->transparent;
        if (!opaque) continue;
        const glm::mat4 model = r->transform()->localToWorld();
        vec3 lo, hi;
        transformBounds(model, *mesh, lo, hi);
        sceneMin = glm::min(sceneMin, lo);
        sceneMax = glm::max(sceneMax, hi);
        // A caster is still once neither it nor its mesh has changed for a while.
        const Caster& c = track(r, model, *mesh);
        const bool moving = frame_ - c.lastChange < kStillFrames;
        if (!moving) {
            stillMin = glm::min(stillMin, lo);
            stillMax = glm::max(stillMax, hi);
            // This key holds the matrix itself, and only still casters enter it, so movement
            // elsewhere does not cause a redraw of the still map. A caster that starts or stops
            // moving does change it.
            mix(&r, sizeof r);
            mix(&c.mesh, sizeof c.mesh);
            mix(&c.version, sizeof c.version);
            mix(&model, sizeof model);
        }
        // What moves is drawn every frame: a small round one casts from its coarse shape.
        if (moving && r->mesh != MeshShape::Generated && glm::length(hi - lo) <= kCoarseCasterSize)
            mesh = coarseMesh(r->mesh);
        if (moving) movingCasters_.push_back({mesh, model, lo, hi});
        else opaque_.push_back({&meshes_.get(mesh, frame_), model, nullptr, 0, lo, hi, mesh->doubleSided, false});
    }
    // Without casters the bounds are still inside out, so they collapse to the camera's position
    // before fit() gets them.
    if (opaque_.empty() && movingCasters_.empty()) sceneMin = sceneMax = camera.transform()->position();
    shadowDistance_ = std::max(quality.shadowDistance, 1.0f);
    // This fit follows the camera's view. Its texel size sets the width compared below, and it
    // remains in use only when nothing stands still.
    shadowMap_.fit(light.direction(), camera.transform()->localToWorld(), camera.fieldOfView, aspect,
                   camera.nearClipPlane, shadowDistance_, sceneMin, sceneMax);

    // A level whose still casters fit in no more than the map the camera's
    // view would need gets a map of the whole level instead: as sharp or
    // sharper, and fixed in the world, so its still casters are drawn once
    // and only what moves is drawn each frame. The margin gives room to
    // what moves about inside the level. A bigger level gets a map fixed
    // round a point near the camera, wide enough for everything within the
    // shadow distance while the camera stays within a step of that point:
    // about as sharp as the view's own map, and its still casters are drawn
    // again only when the camera has gone a step further.
    const vec3 margin(2.0f);
    // Width of the view's map in world units: 2048 texels of 0.02 units cover 40.96.
    const float viewMapWidth = shadowMap_.texelWorld() * float(resolution);
    const bool still = stillMin.x <= stillMax.x;
    if (still && ShadowMap::boxExtent(light.direction(), stillMin - margin, stillMax + margin) <= viewMapWidth) {
        stillShadows_.ensure(resolution);
        stillShadows_.fitBox(light.direction(), stillMin - margin, stillMax + margin);
    } else if (still) {
        const float step = shadowDistance_ * kStillShadowStep;
        // Snapping to whole steps keeps the centre, and with it the map's matrix, unchanged while
        // the camera moves a little.
        const vec3 centre = ShadowMap::snapAcross(light.direction(), camera.transform()->position(), step);
        stillShadows_.ensure(resolution);
        // Depth from the still casters alone, so that what moves does not move the map.
        stillShadows_.fitAround(light.direction(), centre, shadowDistance_ + step, stillMin - margin,
                                stillMax + margin);
    }
    if (still) {
        // The view and the resolution belong to the key as well: if the map is refitted, its old
        // depths are of no use even though no caster changed.
        mix(&stillShadows_.lightViewProj(), sizeof(glm::mat4));
        mix(&resolution, sizeof resolution);
        // Both maps must share one projection, so that depths can be copied texel for texel and
        // the moving casters land in the same space.
        shadowMap_.fitLike(stillShadows_);
    } else {
        stillShadows_.release();
        // The key is cleared along with the map, so still casters that come back are drawn anew.
        stillKey_ = 0;
    }

    depth_.use();
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light, more on steep surfaces, so that a lit
    // surface does not shadow itself in speckles.
    glPolygonOffset(1.5f, 3.0f);
    glDisable(GL_BLEND);
    // Taken after fitLike(), so it matches the view the maps are really drawn with.
    const Frustum sun(shadowMap_.lightViewProj());
    auto drawStill = [&] {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        bool culling = true;
        for (const DrawItem& item : opaque_) {
            if (!sun.sees(item.boundsMin, item.boundsMax)) continue;
            // Flat shapes drawn from both sides cast from both sides too.
            if (item.doubleSided == culling) {
                // The two flags are equal just when the GL state is wrong for the item: two-sided
                // with culling on, or one-sided with culling off.
                culling = !item.doubleSided;
                if (culling) glEnable(GL_CULL_FACE);
                else glDisable(GL_CULL_FACE);
            }
            GlShader::set(depthModel_, shadowMap_.lightViewProj() * item.model);
            glBindVertexArray(item.mesh->vao);
            glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats_.shadowCasters;
            ++stats_.drawCalls;
        }
        glEnable(GL_CULL_FACE);
    };
    if (still) {
        if (stillKey != stillKey_) {
            // Only the still casters, into the map kept from frame to frame.
            stillShadows_.begin();
            drawStill();
            stillKey_ = stillKey;
            ++stats_.stillShadowRedraws;
        }
        // Each frame starts from the still casters' map. Copied whole, it
        // costs a frame a few milliseconds of memory traffic on a software
        // renderer; once it is in, only the tiles the casters that moved
        // drew into last frame are put back.
        const int tiles = (resolution + kShadowTile - 1) / kShadowTile;
        // A whole copy is needed when the map holds other still casters than these, or when the
        // tile grid does not match, as after a frame that had no still casters.
        if (heldKey_ != stillKey_ || movedTiles_.size() != size_t(tiles * tiles)) {
            shadowMap_.copyFrom(stillShadows_);
            heldKey_ = stillKey_;
        } else {
            for (int ty = 0; ty < tiles; ++ty)
                for (int tx = 0; tx < tiles;) {
                    if (!movedTiles_[size_t(ty * tiles + tx)]) {
                        ++tx;
                        continue;
                    }
                    // Neighbouring marked tiles are joined into one copy: tiles 3, 4 and 5 of a
                    // row go back as one strip three tiles wide.
                    const int first = tx;
                    while (tx < tiles && movedTiles_[size_t(ty * tiles + tx)]) ++tx;
                    const int x = first * kShadowTile, y = ty * kShadowTile;
                    // The last tile of a row or column can stick out past the map, so the copy is
                    // cut at the resolution.
                    shadowMap_.copyFrom(stillShadows_, x, y, std::min(tx * kShadowTile, resolution) - x,
                                        std::min(y + kShadowTile, resolution) - y);
                }
        }
        // Cleared only after last frame's marks have been used. drawMoving() fills it with this
        // frame's marks, which the next frame restores.
        movedTiles_.assign(size_t(tiles * tiles), 0);
        // The map is begun without clearing, which would throw away the still casters just copied
        // in.
        shadowMap_.begin(false);
    } else {
        shadowMap_.begin();
        // With no still map to restore from, the next one must be copied whole. The empty tile
        // list makes markMoved() return at once.
        heldKey_ = 0;
        movedTiles_.clear();
    }
    drawMoving();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// Marks the tiles that a caster's box may touch in the shadow map, so that the next frame can
// restore them from the still map. Marking too many costs a little copying; missing one would
// leave an old shadow behind.
void GlRenderer::markMoved(vec3 lo, vec3 hi) {
    if (movedTiles_.empty()) return;
    const int res = shadowMap_.resolution();
    // Rounded up, so a resolution that is no multiple of the tile size still has its last, partial
    // tile. The grid must agree with the one in drawShadows().
    const int tiles = (res + kShadowTile - 1) / kShadowTile;
    vec2 a(std::numeric_limits<float>::max()), b(std::numeric_limits<float>::lowest());
    // The three low bits of i pick the corner: i = 5 takes hi.x, lo.y and hi.z.
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 p = shadowMap_.lightViewProj() *
                            glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1);
        // Clip space from -1 to 1 becomes texels from 0 to res, so 0 lands on texel 1024 of a 2048
        // map.
        const vec2 texel = (vec2(p) / p.w * 0.5f + 0.5f) * float(res);
        a = glm::min(a, texel);
        b = glm::max(b, texel);
    }
    // A texel round it for the rasteriser's rounding.
    const glm::ivec2 from = glm::clamp(glm::ivec2(glm::floor((a - 1.0f) / float(kShadowTile))), 0, tiles - 1);
    // Clamping keeps the indices inside the grid when a box reaches past the map's edge.
    const glm::ivec2 to = glm::clamp(glm::ivec2(glm::floor((b + 1.0f) / float(kShadowTile))), 0, tiles - 1);
    for (int y = from.y; y <= to.y; ++y)
        for (int x = from.x; x <= to.x; ++x) movedTiles_[size_t(y * tiles + x)] = 1;
}

// Draws the moving casters over whatever the shadow map already holds. It relies on drawShadows()
// having bound the map and the depth program and set the polygon offset. Vertices are brought into
// world space here, so the light's matrix alone goes to the shader.
void GlRenderer::drawMoving() {
    const Frustum sun(shadowMap_.lightViewProj());
    // What moves is often many small meshes (a crowd's legs and tails): one
    // at a time, each costs the driver a draw's setup, more than its few
    // pixels of depth. Merged into one mesh in world space each frame, they
    // cost one draw for each side setting.
    GlShader::set(depthModel_, shadowMap_.lightViewProj());
    for (const bool doubleSided : {false, true}) {
        movingPositions_.clear();
        movingIndices_.clear();
        for (const MovingCaster& c : movingCasters_) {
            if (c.mesh->doubleSided != doubleSided || !sun.sees(c.boundsMin, c.boundsMax)) continue;
            // Casters outside the sun's view draw nothing, so they leave no tiles to restore.
            markMoved(c.boundsMin, c.boundsMax);
            const auto base = uint32_t(movingPositions_.size());
            for (const vec3& p : c.mesh->positions()) movingPositions_.push_back(vec3(c.model * glm::vec4(p, 1)));
            for (const uint32_t i : c.mesh->indices()) movingIndices_.push_back(base + i);
            ++stats_.shadowCasters;
        }
        if (movingIndices_.empty()) continue;
        // Created when first needed and refilled from then on. The vertex array remembers its
        // index buffer, which is why the upload below binds only the vertex buffer.
        if (!movingVao_) {
            glGenVertexArrays(1, &movingVao_);
            glGenBuffers(1, &movingVbo_);
            glGenBuffers(1, &movingEbo_);
            glBindVertexArray(movingVao_);
            glBindBuffer(GL_ARRAY_BUFFER, movingVbo_);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(vec3), nullptr);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, movingEbo_);
        }
        glBindVertexArray(movingVao_);
        glBindBuffer(GL_ARRAY_BUFFER, movingVbo_);
        // Supplying the whole buffer anew lets the driver hand out fresh memory instead of waiting
        // for the previous draw, which may still be reading the old contents.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(movingPositions_.size() * sizeof(vec3)), movingPositions_.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(movingIndices_.size() * sizeof(uint32_t)),
                     movingIndices_.data(), GL_STREAM_DRAW);
        // Flat shapes drawn from both sides cast from both sides too.
        if (doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        glDrawElements(GL_TRIANGLES, GLsizei(movingIndices_.size()), GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
    }
    // The passes that follow expect culling to be on.
    glEnable(GL_CULL_FACE);
}

// Draws one camera's view into the bound scene target: batches and loose renderers are culled and
// sorted into two lists, the view's uniforms are gathered, then opaque items, blended items and
// particles are drawn in that order.
void GlRenderer::drawCamera(const RenderWorld& world, const Camera& camera, bool first, const Light* light,
                            bool shadows, float aspect) {
    if (first) {
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // A later camera keeps the picture so far but forgets its depth, so what it draws is not
        // hidden behind the earlier view.
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const glm::mat4 view = camera.viewMatrix();
    const glm::mat4 viewProj = camera.projectionMatrix(aspect) * view;
    const vec3 eye = camera.transform()->position();
    const Frustum frustum(viewProj);

    // Where no shadow can fall, beyond the shadow range or outside the sun's
    // map, its lookups would only answer "lit": such meshes are drawn
    // without them.
    const Frustum sunView(shadowMap_.lightViewProj());
    // Two texels of slack cover the 1.5 texel normal offset set below, which can move a lookup
    // outside the mesh's own box.
    const vec3 lookupReach(shadowMap_.texelWorld() * 2);
    auto shadowed = [&](bool receives, vec3 lo, vec3 hi) {
        if (!receives || !shadows) return false;
        // Clamping the eye into the box gives the box's nearest point: for an eye at x = 10 and a
        // box from 2 to 6 that is 6, a distance of 4. An eye inside the box gets 0.
        if (glm::length(glm::clamp(eye, lo, hi) - eye) >= shadowDistance_) return false;
        return sunView.sees(lo - lookupReach, hi + lookupReach);
    };

    opaque_.clear();
    transparent_.clear();
    for (const Batch& b : batches_) {
        if (!frustum.sees(b.boundsMin, b.boundsMax)) {
            ++stats_.culled;
            continue;
        }
        const float distance = glm::length((b.boundsMin + b.boundsMax) * 0.5f - eye);
        // The item points into the mesh cache, which is safe to do because later lookups do not
        // move entries and pruning waits until the frame's end.
        opaque_.push_back({&meshes_.get(b.mesh, frame_), glm::mat4(1), b.material ? b.material.get() : &defaultMaterial(),
                           distance, b.boundsMin, b.boundsMax, b.mesh->doubleSided,
                           shadowed(b.receiveShadows, b.boundsMin, b.boundsMax), 1});
    }
    for (MeshRenderer* r : loose_) {
        std::shared_ptr<const Mesh> mesh = r->sharedMesh();
        if (!mesh || mesh->empty()) continue;
        const glm::mat4 model = r->transform()->localToWorld();
        vec3 lo, hi;
        transformBounds(model, *mesh, lo, hi);
        if (!frustum.sees(lo, hi)) {
            ++stats_.culled;
            continue;
        }
        const float fade = std::clamp(r->fade, 0.0f, 1.0f);
        // A fully faded renderer is dropped before get(), so its mesh is not uploaded for a draw
        // that would not show.
        if (fade <= 0) continue;
        const GlMeshCache::Entry& entry = meshes_.get(mesh, frame_);
        const float distance = glm::length((lo + hi) * 0.5f - eye);
        const bool receives = shadowed(r->receiveShadows, lo, hi);
        // Each material adds an item for the whole mesh. A fade below 1 sends even an opaque
        // material to the blended list.
        auto add = [&](const Material& m) {
            DrawItem item{&entry, model, &m, distance, lo, hi, mesh->doubleSided, receives, fade};
            (m.transparent || fade < 1 ? transparent_ : opaque_).push_back(item);
        };
        if (r->materials.empty()) add(defaultMaterial());
        for (const auto& m : r->materials) add(m ? *m : defaultMaterial());
    }
    // Blending needs what lies behind to be drawn already, so the farthest goes first. Distances
    // run to the centre of each box, so the order is approximate for large or overlapping meshes.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });

    // Nearest first, so the depth test spares the pixels hidden behind them.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });

    ViewUniforms& v = view_;
    // The new number makes each lit program take this view's values once, when useLit() first
    // meets it.
    ++v.serial;
    v.viewProj = viewProj;
    v.eye = eye;
    // A world without a main light gets a fixed sun direction and plain greys, so it stays
    // visible.
    v.sunDir = light ? light->direction() : glm::normalize(vec3(0.3f, -1, 0.5f));
    v.sunColor = light ? toLinear(light->color) * std::max(light->intensity, 0.0f) : vec3(0.8f);
    v.ambientSky = light ? toLinear(light->ambientColor) : vec3(0.35f);
    v.ambientGround = light ? toLinear(light->groundColor) : vec3(0.2f);
    v.shadowStrength = light ? std::clamp(light->shadowStrength, 0.0f, 1.0f) : 0.0f;
    // Fog takes the background's colour, so distant things fade into it.
    v.fogColor = toLinear(camera.clearColor);
    const float farPlane = std::max(camera.farClipPlane, camera.nearClipPlane + 1);
    // The fog starts at 60 units and is full at 220, or sooner if the far plane is near: a far
    // plane of 1000 gives 60 and 220, one of 100 gives 50 and 100.
    v.fogRange = vec2(std::min(60.0f, farPlane * 0.5f), std::min(220.0f, farPlane));
    if (shadows) {
        v.lightViewProj = shadowMap_.lightViewProj();
        v.shadowTexel = 1.0f / float(shadowMap_.resolution());
        v.shadowNormalOffset = shadowMap_.texelWorld() * 1.5f;
        v.shadowDistance = shadowDistance_;
        // The shadow map stays on unit 1 for the whole view. Unit 0 is made active again because
        // drawItems() binds material textures to whichever unit is active.
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
        glActiveTexture(GL_TEXTURE0);
    }

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawItems(opaque_, false);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: drawing 0.5 over 1 leaves 1, where
    // the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended items are tested against the opaque depth but write none, so they do not cut holes
    // in each other or in the particles.
    glDepthMask(GL_FALSE);
    drawItems(transparent_, true);
    drawParticles(world, camera, viewProj);
    // Depth writes must be on again before the next camera, because glClear leaves the depth
    // buffer alone while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Readies at most one pass or program per call and returns true if it drew for one, false when
// nothing is left. Spreading the work over frames avoids a long pause when a variant is first
// needed. It draws with the last camera's view values, which the zero matrix makes harmless.
bool GlRenderer::prepareNext(int shadowMode, int shadowResolution) {
    // Bit 0: the shadow casters' pass; then the lit program for each of
    // receiving shadows or not, opaque or blended.
    const unsigned shadowBit = 1u;
    // Two bits for each shadow mode, starting above the shadow pass's bit: mode 0 opaque is 2,
    // mode 0 blended is 4 and mode 2 blended is 64.
    auto litBit = [](int mode, bool transparent) { return 2u << (mode * 2 + int(transparent)); };
    const GlMeshCache::Entry& box = meshes_.get(primitiveMesh(MeshShape::Box), frame_);
    // A zero matrix puts every corner on one point: the driver readies the
    // state for the draw and has no pixel to draw.
    const glm::mat4 nothing(0.0f);
    if (shadowMode && !(prepared_ & shadowBit)) {
        // Marked before the work is done, so it is tried once whatever the outcome.
        prepared_ |= shadowBit;
        shadowMap_.ensure(shadowResolution);
        shadowMap_.begin(false);
        depth_.use();
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        GlShader::set(depthModel_, nothing);
        glBindVertexArray(box.vao);
        glDrawElements(GL_TRIANGLES, box.indexCount, GL_UNSIGNED_INT, nullptr);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindVertexArray(0);
        // render() goes on with the scene target, so it is bound again after the visit to the
        // shadow map.
        target_.bindForDrawing();
        return true;
    }
    // The current shadow mode comes first because it is the likelier need. With shadows off both
    // entries are 0, and the second round finds its bits already set.
    for (int mode : {shadowMode, 0})
        for (bool transparent : {false, true}) {
            if (prepared_ & litBit(mode, transparent)) continue;
            prepared_ |= litBit(mode, transparent);
            if (mode && !shadowMap_.texture()) continue;
            DrawItem item{&box, nothing, &defaultMaterial(), 0, vec3(0), vec3(0), false, mode != 0, 1};
            if (mode) {
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
                glActiveTexture(GL_TEXTURE0);
            }
            // drawItems() picks the variant from shadowModeNow_, so the frame's own value is put
            // aside and restored after the draw.
            const int modeNow = shadowModeNow_;
            shadowModeNow_ = mode;
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_CULL_FACE);
            if (transparent) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            // The cameras are done with opaque_ by now, so it serves as a one-item list.
            opaque_.assign(1, item);
            drawItems(opaque_, transparent);
            opaque_.clear();
            shadowModeNow_ = modeNow;
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
            glBindVertexArray(0);
            return true;
        }
    return false;
}

// Uniform values stay with a program when another one is used, so each program remembers the
// serial of the view it was last given and skips the upload when it still matches.
void GlRenderer::useLit(LitProgram& p) {
    p.shader.use();
    if (p.viewSet == view_.serial) return;
    p.viewSet = view_.serial;
    const ViewUniforms& v = view_;
    GlShader::set(p.viewProj, v.viewProj);
    GlShader::set(p.cameraPos, v.eye);
    GlShader::set(p.lightDir, v.sunDir);
    GlShader::set(p.lightColor, v.sunColor);
    GlShader::set(p.ambientSky, v.ambientSky);
    GlShader::set(p.ambientGround, v.ambientGround);
    GlShader::set(p.fogColor, v.fogColor);
    GlShader::set(p.fogRange, v.fogRange);
    if (p.lightViewProj < 0) return;  // a variant without shadows
    GlShader::set(p.shadowStrength, v.shadowStrength);
    GlShader::set(p.lightViewProj, v.lightViewProj);
    GlShader::set(p.shadowTexel, v.shadowTexel);
    GlShader::set(p.shadowNormalOffset, v.shadowNormalOffset);
    GlShader::set(p.shadowDistance, v.shadowDistance);
}

// The caller sets blending and depth writes and leaves culling on; the flag here decides only how
// opacity is worked out. Items are drawn in the order given, since sorting them by program would
// undo the distance order.
void GlRenderer::drawItems(const std::vector<DrawItem>& items, bool transparent) {
    bool culling = true;
    LitProgram* current = nullptr;
    for (const DrawItem& item : items) {
        if (item.mesh->indexCount == 0) continue;
        const Material& m = *item.material;
        const GLuint tex = m.texture ? textures_.get(m.texture) : 0;
        // A mesh out of reach of any shadow takes variant 0, which does no lookups, even while
        // shadows are on.
        LitProgram* p = lit(item.receiveShadows ? shadowModeNow_ : 0, tex != 0);
        if (!p) continue;
        if (p != current) {
            useLit(*p);
            current = p;
        }
        GlShader::set(p->model, item.model);
        GlShader::set(p->normalMatrix, glm::mat3(glm::inverseTranspose(item.model)));
        Color c = m.color;
        // An opaque material faded by its renderer takes the fade as its opacity.
        if (!transparent) c.a = 1;
        else c.a = (m.transparent ? c.a : 1) * item.alpha;
        // In the blended list a transparent colour of 0.5 at fade 0.5 gives 0.25, while an opaque
        // material at fade 0.4 gives 0.4 whatever its own alpha is.
        GlShader::set(p->color, c.vec());
        if (tex) glBindTexture(GL_TEXTURE_2D, tex);
        const bool cull = !item.doubleSided;
        if (cull != culling) {
            if (cull) glEnable(GL_CULL_FACE);
            else glDisable(GL_CULL_FACE);
            culling = cull;
        }
        glBindVertexArray(item.mesh->vao);
        glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += item.mesh->indexCount / 3;
    }
    // The flag followed the GL state through the loop, so culling is turned on again only if the
    // last item left it off.
    if (!culling) glEnable(GL_CULL_FACE);
}

// Draws the particles of all systems in one instanced call. It relies on drawCamera() having
// turned blending on and depth writes off, and does not sort the particles by distance.
void GlRenderer::drawParticles(const RenderWorld& world, const Camera& camera, const glm::mat4& viewProj) {
    particleData_.clear();
    for (ParticleSystem* ps : world.particleSystems()) {
        // The lower bound keeps a lifetime of 0 from dividing by zero.
        const float life = std::max(ps->lifetime, 1e-4f);
        for (const ParticleSystem::Particle& p : ps->particles()) {
            const float t = std::clamp(p.age / life, 0.0f, 1.0f);
            // In quickly, out slowly, shrinking a little at the end.
            const float fade = std::min(t / 0.08f, 1.0f) * (1 - glm::smoothstep(0.55f, 1.0f, t));
            // At t = 0.04 the fade is 0.5 and at 0.08 it is full; it starts to fall at 0.55. The
            // size shrinks evenly, down to 65 percent at the end.
            const float size = ps->size * (1 - 0.35f * t);
            particleData_.push_back({vec4(p.position, size), vec4(ps->color.r, ps->color.g, ps->color.b,
                                                                  ps->color.a * fade)});
        }
    }
    // Assigned, not added, so with several cameras the figure is one view's count and not the sum.
    stats_.particles = int(particleData_.size());
    if (particleData_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances_);
    if (particleData_.size() > particleCapacity_) {
        // Growing at least twofold keeps a slowly rising count from reallocating each frame: 1001
        // particles in a buffer for 1000 make room for 2000. The null upload only reserves memory,
        // which the call below fills.
        particleCapacity_ = std::max(particleData_.size(), particleCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleCapacity_ * sizeof(ParticleInstance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(particleData_.size() * sizeof(ParticleInstance)),
                    particleData_.data());
    particles_.use();
    GlShader::set(particleViewProj_, viewProj);
    // The camera's own right and up axes let the shader spread each quad to face the viewer.
    GlShader::set(particleRight_, camera.transform()->right());
    GlShader::set(particleUp_, camera.transform()->up());
    // With culling off the quads show whichever way their corners wind.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, GLsizei(particleData_.size()));
    ++stats_.drawCalls;
    glEnable(GL_CULL_FACE);
}

// Builds the variant on first request and returns null if that failed, without trying again later.
// init() insists on the plain variant, so composite() has one to fall back on.
GlRenderer::CompositeProgram* GlRenderer::compositeProgram(bool smoothEdges) {
    CompositeProgram& p = composite_[smoothEdges];
    if (!p.shader.valid() && !p.failed) {
        p.failed = !p.shader.build("composite", glsl::compositeVertex, glsl::compositeFragment, *log_,
                                   smoothEdges ? "#define SMOOTH_EDGES 1\n" : "#define SMOOTH_EDGES 0\n");
        if (!p.failed) {
            p.vignette = p.shader.uniform("uVignette");
            p.grid = p.shader.uniform("uGrid");
            p.shader.use();
            GlShader::set(p.shader.uniform("uScene"), 0);
        }
    }
    return p.failed ? nullptr : &p;
}

// Copies the finished scene to the window, framebuffer 0, at the window's size, which may be
// larger than the scene's. It turns off depth testing and culling; render() and drawCamera() turn
// them on again next frame.
void GlRenderer::composite(glm::ivec2 drawable, bool smoothEdges) {
    CompositeProgram* p = compositeProgram(smoothEdges);
    // If the smoothing variant does not build, the picture is shown without smoothing rather than
    // not at all.
    if (!p) p = compositeProgram(false);
    if (!p) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawable.x, drawable.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    p->shader.use();
    GlShader::set(p->vignette, std::clamp(vignette, 0.0f, 1.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target_.texture());
    glBindVertexArray(emptyVao_);
    const glm::ivec2 grid(16, 9);
    glUniform2i(p->grid, grid.x, grid.y);
    // The picture is drawn as 16 x 9 cells of two triangles each, 864 vertices, with no vertex
    // buffer behind them.
    glDrawArrays(GL_TRIANGLES, 0, 6 * grid.x * grid.y);
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

}  // namespace engine
