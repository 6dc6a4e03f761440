#pragma once
// ShadowMap: the depth of the scene as the sun sees it, for shadows.
//
// The sun's view is an orthographic box turned with the sun: either fitted
// round the part of the camera's view that gets shadows (out to the quality
// level's shadow distance) and moved in whole texels so shadow edges stand
// still while the camera moves, or fitted round a fixed box of the world
// (a level small enough to fit in the map whole), which does not move with
// the camera at all, so what stands still can be drawn into it once, or
// fitted round a point of the world near the camera (a level too big for
// one map), which moves only when the camera has gone far from it.

#include "engine/core/Math.h"
#include "engine/render/gl/GlApi.h"

#include <glm/mat4x4.hpp>

namespace engine {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the depth texture resolution texels square (once per change).
    void ensure(int resolution);
    void release();

    // Fits the sun's view round the camera's view from its near plane out to
    // distance metres. sceneMin / sceneMax bound everything that casts, so
    // casters behind the camera still reach into the picture.
    void fit(vec3 lightDirection, const glm::mat4& cameraWorld, float fovDegrees, float aspect, float nearPlane,
             float distance, vec3 sceneMin, vec3 sceneMax);

    // Fits the sun's view round the box lo..hi of the world; square, so a
    // texel covers as much across as down.
    void fitBox(vec3 lightDirection, vec3 lo, vec3 hi);
    // The light space size of that fit, metres across: the larger of its sides.
    static float boxExtent(vec3 lightDirection, vec3 lo, vec3 hi);
    // Fits the sun's view round every point within radius metres of centre;
    // sceneMin / sceneMax bound everything that casts, as for fit.
    void fitAround(vec3 lightDirection, vec3 centre, float radius, vec3 sceneMin, vec3 sceneMax);
    // The point nearest to eye on a grid of step metres in the sun's view:
    // a centre for fitAround that stays put while the camera moves less
    // than half a step.
    static vec3 snapAcross(vec3 lightDirection, vec3 eye, float step);
    // Takes the fit of another map.
    void fitLike(const ShadowMap& other);

    // Binds the map's frame buffer, ready for depth drawing; clears it unless asked not to.
    void begin(bool clear = true);
    // Copies the depth of another map of the same resolution into this one.
    void copyFrom(const ShadowMap& other);
    // The same for the texels x..x+width, y..y+height only.
    void copyFrom(const ShadowMap& other, int x, int y, int width, int height);

    const glm::mat4& lightViewProj() const { return lightViewProj_; }
    // World metres one texel covers.
    float texelWorld() const { return texelWorld_; }
    int resolution() const { return resolution_; }
    GLuint texture() const { return texture_; }

private:
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
    int resolution_ = 0;
    glm::mat4 lightViewProj_{1};
    float texelWorld_ = 0.05f;
};

}  // namespace engine
