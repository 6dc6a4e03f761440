#pragma once
// Light: the sun of a scene, a directional light shining along its object's
// forward (+Z), with the ambient light that fills the shadows. Surfaces
// facing up get ambientColor, surfaces facing down groundColor, the rest a
// blend, so shaded sides stay friendly instead of going black. With the
// defaults a surface facing the sun shows its material's colour as authored
// (sun and sky add up to white). The first enabled light lights the scene
// and casts its shadows.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {

class RenderWorld;

class Light : public Component {
public:
    Color color{0.93f, 0.88f, 0.80f, 1};         // a warm sunlight
    float intensity = 1;                         // multiplies color
    Color ambientColor{0.58f, 0.62f, 0.72f, 1};  // light from the sky on up-facing surfaces
    Color groundColor{0.45f, 0.40f, 0.36f, 1};   // light bounced from the floor on down-facing ones
    bool shadows = true;                         // casts shadows (where the quality level has them)
    float shadowStrength = 0.8f;                 // 0: no darkening in shadow, 1: only ambient light left

    ~Light() override;

    // The direction the light travels, world space, unit length.
    vec3 direction() const;

    void onEnable() override;
    void onDisable() override;

private:
    RenderWorld* world_ = nullptr;  // while enabled
    bool warned_ = false;           // the missing-world warning was given
};

template <>
inline void registerType<Light>() {
    reflect<Light>("Light")
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("ambientColor", &Light::ambientColor)
        .field("groundColor", &Light::groundColor)
        .field("shadows", &Light::shadows)
        .field("shadowStrength", &Light::shadowStrength);
}

}  // namespace engine
