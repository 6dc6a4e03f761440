#pragma once
// Camera: a perspective view of the scene. Cameras are drawn from the
// lowest depth to the highest; the first clears the screen to its clear
// colour, the later ones draw over it (clearing only depth).
//
// The camera looks along its object's forward (+Z) with +Y up and +X to the
// right of the picture. Screen points are pixels with the origin at the
// bottom-left corner (as Input reports pointers); their z is the distance in
// front of the camera along its forward axis.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

#include <glm/mat4x4.hpp>

namespace engine {

class Engine;
class RenderWorld;

class Camera : public Component {
public:
    float fieldOfView = 60;                   // vertical, degrees
    float nearClipPlane = 0.3f;               // metres
    float farClipPlane = 1000;                // metres
    Color clearColor{0.53f, 0.78f, 0.95f, 1}; // a clear sky blue
    float depth = 0;                          // drawing order among cameras

    // A line through the scene: origin and unit direction.
    struct Ray {
        vec3 origin{0};
        vec3 direction{0, 0, 1};
    };

    ~Camera() override;

    // The engine's first enabled camera tagged "MainCamera"; null when none.
    static Camera* main(Engine& engine);

    // World to view space, in OpenGL's convention (the camera looks down -Z).
    glm::mat4 viewMatrix() const;
    // View space to clip space for a picture of the given width / height.
    glm::mat4 projectionMatrix(float aspect) const;

    // Screen pixels of a world point, for a screen of screenSize pixels.
    vec3 worldToScreenPoint(vec3 world, vec2 screenSize) const;
    vec3 worldToScreenPoint(vec3 world) const;
    // The ray from the eye through a screen pixel (its z is ignored).
    Ray screenPointToRay(vec2 screen, vec2 screenSize) const;
    Ray screenPointToRay(vec2 screen) const;

    void onEnable() override;
    void onDisable() override;

private:
    vec2 screenSize() const;

    RenderWorld* world_ = nullptr;  // while enabled
    bool warned_ = false;           // the missing-world warning was given
};

template <>
inline void registerType<Camera>() {
    reflect<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("clearColor", &Camera::clearColor)
        .field("depth", &Camera::depth);
}

}  // namespace engine
