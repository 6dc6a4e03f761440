#pragma once
// GlRenderer: draws a frame with OpenGL 3.3 core.
//
// One frame:
//   1. the sun's shadow map, when the quality level and the light have
//      shadows (every opaque renderer that casts shadows): the casters that
//      stand still are drawn into a map of their own only when they change
//      (a map of the whole level when it is small enough for one, else a
//      map round the camera, drawn again when the camera has gone far from
//      where it was drawn), and each frame starts from it, putting back only
//      the tiles last frame's moving casters drew into, and draws the
//      casters that move, merged into one mesh
//   2. each camera, lowest depth first, into the scene target (the quality
//      level's resolution and multisampling): opaque meshes, then
//      transparent and faded ones back to front, then particles
//   3. the UI draw list into the UI's own layer, at the screen's own
//      resolution, only when its picture changed since the last frame
//   4. the composite pass puts the scene on the screen with a faint
//      vignette, scaled up when the render scale is below 1, its edges
//      smoothed when the quality level asks for it
//   5. the UI's layer over it, only in the tiles of the screen the UI
//      touches
// A frame also readies, one at a time, the programs and states that frames
// at its quality level draw with and that have not drawn yet (a software
// driver builds a program's code on its first draw, a frame's worth of
// time or more): a boot screen with no meshes readies the menu's.
// Only what is enabled in the RenderWorld is drawn; renderers outside a
// camera's view are skipped, and those no shadow can reach (beyond the
// shadow distance or outside the sun's map) are drawn without shadow
// lookups. Small opaque renderers that have stood still
// for a while are drawn in batches: one mesh in world space per material,
// side and shadow setting and 16 m cell of the level (so a batch out of
// view is still skipped), made again only when what stands still changes.
// A renderer that moves or fades leaves its batch and is drawn on its own.

#include "engine/core/Math.h"
#include "engine/data/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/SceneTarget.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/render/gl/UiPainter.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <unordered_map>
#include <vector>

namespace engine {

class Camera;
class Light;
class Log;
class MeshRenderer;
class RenderWorld;
class UiDrawList;

class GlRenderer {
public:
    // What the last frame cost.
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int shadowCasters = 0;
        int particles = 0;
        int culled = 0;  // renderers outside every camera's view
        bool uiRepainted = false;  // the UI's layer was drawn again (its picture changed)
        int stillShadowRedraws = 0;  // the still casters' shadow map was drawn again
    };

    explicit GlRenderer(Log& log);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Builds the programs; false (with errors logged) if the driver refuses them.
    bool init();
    // Draws world (may be null: UI only) and ui (may be null) into the
    // default frame buffer, drawable pixels in size.
    void render(const RenderWorld* world, const QualityLevel& quality, glm::ivec2 drawable, const UiDrawList* ui);

    const Stats& stats() const { return stats_; }
    // How much the picture darkens towards its corners, 0 to 1.
    float vignette = 0.12f;

private:
    // The lit program in its variants: [shadows none, hard, soft][untextured, textured].
    struct LitProgram {
        GlShader shader;
        GLint model, normalMatrix, viewProj, lightViewProj, shadowNormalOffset, color, texture, lightDir, lightColor,
            ambientSky, ambientGround, shadowMap, shadowTexel, shadowStrength, shadowDistance, cameraPos, fogColor,
            fogRange;
        bool failed = false;  // did not build; not tried again
        uint64_t viewSet = 0;  // frame whose view uniforms it holds
    };
    struct DrawItem {
        const GlMeshCache::Entry* mesh;
        glm::mat4 model;
        const Material* material;
        float distance;       // from the camera, metres, for sorting transparent items
        vec3 boundsMin, boundsMax;  // world space
        bool doubleSided;
        bool receiveShadows;
        float alpha = 1;      // the renderer's fade: below 1 an opaque material is drawn blended
    };
    // What the renderer remembers of a renderer, to tell the still from the moving.
    struct Caster {
        glm::mat4 model{1};
        const Mesh* mesh = nullptr;
        uint64_t version = 0;
        uint64_t lastChange = 0, lastSeen = 0;  // frames
    };
    // Frames a caster must stand still before it joins the map of still casters.
    static constexpr uint64_t kStillFrames = 10;
    // How far the camera may go before a big level's map of still casters
    // is drawn again round it, as a share of the shadow distance.
    static constexpr float kStillShadowStep = 0.25f;
    // The largest a moving built-in shape may be (its bounds' diagonal, metres) to cast from its coarse mesh.
    static constexpr float kCoarseCasterSize = 2;
    // The largest a mesh may be (its bounds' diagonal, metres) to be drawn in a batch.
    static constexpr float kBatchedSize = 4;
    // A shadow caster that moved lately: drawn merged with the others each frame.
    struct MovingCaster {
        std::shared_ptr<const Mesh> mesh;
        glm::mat4 model;
        vec3 boundsMin, boundsMax;  // world space
    };
    struct ParticleInstance {
        vec4 centreSize;      // world position, size in metres
        vec4 color;           // faded by age
    };

    // Sorts the frame's renderers into the still ones drawn in batches and the loose ones, and makes the
    // batches again when the still ones changed.
    void updateBatches(const RenderWorld& world);
    // Brings what is remembered of r up to date with this frame's model and mesh.
    const Caster& track(const MeshRenderer* r, const glm::mat4& model, const Mesh& mesh);
    void drawShadows(const RenderWorld& world, const Light& light, const Camera& camera, const QualityLevel& quality,
                     float aspect);
    // Draws the casters that move into the bound shadow map, merged.
    void drawMoving();
    // Notes the shadow map's tiles that a caster in lo..hi (world space) covers.
    void markMoved(vec3 lo, vec3 hi);
    void drawCamera(const RenderWorld& world, const Camera& camera, bool first, const Light* light, bool shadows,
                    float aspect);
    bool buildLit(int shadows, bool textured);
    LitProgram* lit(int shadows, bool textured);
    void drawItems(const std::vector<DrawItem>& items, bool transparent);
    void useLit(LitProgram& p);
    void drawParticles(const RenderWorld& world, const Camera& camera, const glm::mat4& viewProj);
    void composite(glm::ivec2 drawable, bool smoothEdges);
    // Draws nothing with the next program and state not yet drawn with at this shadow mode (0 none, 1 hard,
    // 2 soft); false when every one has been.
    bool prepareNext(int shadowMode, int shadowResolution);

    Log* log_;
    bool ready_ = false;
    uint64_t frame_ = 0;
    LitProgram lit_[3][2];
    // What the lit variants share in the view being drawn; a variant takes
    // them when it is first used in that view.
    struct ViewUniforms {
        uint64_t serial = 0;
        glm::mat4 viewProj{1}, lightViewProj{1};
        vec3 eye{0}, sunDir{0}, sunColor{0}, ambientSky{0}, ambientGround{0}, fogColor{0};
        vec2 fogRange{0};
        float shadowStrength = 0, shadowTexel = 0, shadowNormalOffset = 0, shadowDistance = 0;
    } view_;
    GlShader depth_, particles_;
    // The composite program, plain and with edge smoothing.
    struct CompositeProgram {
        GlShader shader;
        GLint vignette = -1, grid = -1;
        bool failed = false;  // did not build; not tried again
    };
    CompositeProgram composite_[2];
    CompositeProgram* compositeProgram(bool smoothEdges);
    GLint depthModel_ = -1;
    GLint particleViewProj_ = -1, particleRight_ = -1, particleUp_ = -1;

    GlMeshCache meshes_;
    GlTextureCache textures_;
    ShadowMap shadowMap_;
    ShadowMap stillShadows_;  // the still casters alone, drawn when they change
    uint64_t stillKey_ = 0;   // of the still casters in stillShadows_
    uint64_t heldKey_ = 0;    // of the still casters copied whole into shadowMap_, 0 for none
    // Tiles of shadowMap_ the moving casters drew into this frame, kShadowTile texels square, rows from the
    // bottom: the next frame puts back only these from stillShadows_.
    std::vector<uint8_t> movedTiles_;
    static constexpr int kShadowTile = 64;
    // Static batching.
    struct Batch {
        std::shared_ptr<Mesh> mesh;  // in world space
        std::shared_ptr<const Material> material;
        bool receiveShadows = true;
        vec3 boundsMin{0}, boundsMax{0};
    };
    std::vector<Batch> batches_;
    std::unordered_map<const MeshRenderer*, Caster> still_;  // every drawn renderer's last change
    std::vector<MeshRenderer*> loose_;                       // this frame's renderers not in a batch
    std::vector<MeshRenderer*> batchable_;                   // this frame's still ones
    uint64_t batchKey_ = 0;                                  // of the renderers in batches_
    SceneTarget target_;
    UiPainter ui_;
    GLuint emptyVao_ = 0;
    GLuint particleVao_ = 0, particleCorners_ = 0, particleInstances_ = 0;
    size_t particleCapacity_ = 0;
    int shadowModeNow_ = 0;   // 0 none, 1 hard, 2 soft: this frame's shadows
    float shadowDistance_ = 40;  // metres: this frame's shadow range
    int failedSamples_ = -1;  // a sample count the driver refused, not asked again
    unsigned prepared_ = 0;   // bits of the programs and states drawn with, see prepareNext

    std::vector<Camera*> cameras_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::vector<MovingCaster> movingCasters_;
    std::vector<vec3> movingPositions_;  // this frame's moving casters in world space
    std::vector<uint32_t> movingIndices_;
    GLuint movingVao_ = 0, movingVbo_ = 0, movingEbo_ = 0;
    std::vector<ParticleInstance> particleData_;
    Stats stats_;
};

}  // namespace engine
