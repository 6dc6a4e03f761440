/*
 * Registers the reflected types of the render components and their settings, so that they are
 * known by name before data is loaded; a static flag lets the first call do the work and makes
 * later ones return at once.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void registerRenderTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    registerType<Camera>();
    registerType<Light>();
    registerType<MeshRenderer>();
    registerType<ParticleSystem>();
    registerType<MeshShape>();
    registerType<ShadowQuality>();
    registerType<QualityLevel>();
    registerType<SkinnedMeshRenderer>();
}

}  // namespace engine
