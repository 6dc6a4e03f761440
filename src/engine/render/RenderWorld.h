#pragma once
// RenderWorld: the engine service that knows what there is to draw. Mesh
// renderers, cameras, lights and particle systems join it in onEnable and
// leave it in onDisable, so the renderer never searches the scene and an
// inactive object is never drawn. Headless runs keep it too: the main
// camera, the lights and the particles exist without a window.

#include "engine/core/Engine.h"

#include <string_view>
#include <vector>

namespace engine {

class Camera;
class Component;
class Light;
class MeshRenderer;
class ParticleSystem;

class RenderWorld : public EngineService {
public:
    void add(MeshRenderer& renderer) { addTo(renderers_, &renderer); }
    void remove(MeshRenderer& renderer) { removeFrom(renderers_, &renderer); }
    void add(Camera& camera) { addTo(cameras_, &camera); }
    void remove(Camera& camera) { removeFrom(cameras_, &camera); }
    void add(Light& light) { addTo(lights_, &light); }
    void remove(Light& light) { removeFrom(lights_, &light); }
    void add(ParticleSystem& system) { addTo(particles_, &system); }
    void remove(ParticleSystem& system) { removeFrom(particles_, &system); }

    // Everything enabled and active, in the order it was enabled.
    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

    // The first enabled camera whose object is tagged "MainCamera"; null if none.
    Camera* mainCamera() const;
    // The cameras in drawing order: lowest depth first, ties in enabling order.
    void camerasByDepth(std::vector<Camera*>& out) const;
    // The light that lights and shadows the scene: the first enabled one.
    Light* mainLight() const { return lights_.empty() ? nullptr : lights_.front(); }

    // The world of c's engine. Without one, logs a single warning for the
    // component (warned remembers it) that it will not be drawn.
    static RenderWorld* find(const Component& c, std::string_view typeName, bool& warned);

private:
    template <class T>
    static void addTo(std::vector<T*>& list, T* item) {
        for (T* t : list)
            if (t == item) return;
        list.push_back(item);
    }
    template <class T>
    static void removeFrom(std::vector<T*>& list, T* item) {
        std::erase(list, item);
    }

    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace engine
