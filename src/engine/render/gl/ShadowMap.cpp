#include "engine/render/gl/ShadowMap.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    resolution_ = 0;
}

void ShadowMap::ensure(int resolution) {
    if (resolution == resolution_ && fbo_) return;
    release();
    resolution_ = resolution;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Float depth: a software renderer tests, stores and compares it as it is, without converting it to and
    // from 24-bit integers.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    // Linear filtering with comparison gives each lookup a 2x2 PCF for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {

glm::mat4 sunView(vec3 lightDirection) {
    const vec3 dir = glm::length(lightDirection) > 1e-6f ? glm::normalize(lightDirection) : vec3(0, -1, 0);
    const vec3 up = std::abs(dir.y) > 0.99f ? vec3(0, 0, 1) : kUp;
    return glm::lookAt(vec3(0), dir, up);
}

// The box lo..hi in the sun's view: its light space bounds.
void boxInView(const glm::mat4& view, vec3 lo, vec3 hi, vec3& vmin, vec3& vmax) {
    vmin = vec3(std::numeric_limits<float>::max());
    vmax = vec3(std::numeric_limits<float>::lowest());
    for (int i = 0; i < 8; ++i) {
        const vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const vec3 v = vec3(view * glm::vec4(corner, 1));
        vmin = glm::min(vmin, v);
        vmax = glm::max(vmax, v);
    }
}

}  // namespace

void ShadowMap::fit(vec3 lightDirection, const glm::mat4& cameraWorld, float fovDegrees, float aspect,
                    float nearPlane, float distance, vec3 sceneMin, vec3 sceneMax) {
    // A sphere round the shadowed slice of the view: its size does not
    // change as the camera turns, so neither does the texel size.
    const float tanY = std::tan(glm::radians(fovDegrees) * 0.5f);
    const float tanX = tanY * aspect;
    const float farDiag = distance * std::sqrt(1 + tanX * tanX + tanY * tanY);
    const float mid = 0.5f * (nearPlane + distance);
    const vec3 eye(cameraWorld[3]);
    const vec3 forward = glm::normalize(vec3(cameraWorld * glm::vec4(0, 0, 1, 0)));
    const vec3 centre = eye + forward * mid;
    // From the middle of the slice to a corner of its far end.
    const float radius =
        std::max(std::sqrt((distance - mid) * (distance - mid) + (farDiag * farDiag - distance * distance)), 1.0f);
    fitAround(lightDirection, centre, radius, sceneMin, sceneMax);
}

void ShadowMap::fitAround(vec3 lightDirection, vec3 centre, float radius, vec3 sceneMin, vec3 sceneMax) {
    const glm::mat4 view = sunView(lightDirection);

    // Snap the centre to whole texels in the sun's view.
    texelWorld_ = 2 * radius / float(std::max(resolution_, 1));
    vec3 c = vec3(view * glm::vec4(centre, 1));
    c.x = std::floor(c.x / texelWorld_) * texelWorld_;
    c.y = std::floor(c.y / texelWorld_) * texelWorld_;

    // Depth covers every caster between the sun and the view, whatever its distance.
    float zMin = c.z - radius, zMax = c.z + radius;
    for (int i = 0; i < 8; ++i) {
        const vec3 corner(i & 1 ? sceneMax.x : sceneMin.x, i & 2 ? sceneMax.y : sceneMin.y,
                          i & 4 ? sceneMax.z : sceneMin.z);
        const float z = (view * glm::vec4(corner, 1)).z;
        zMin = std::min(zMin, z);
        zMax = std::max(zMax, z);
    }
    // lookAt looks down -Z: depths in front are negative.
    const glm::mat4 proj = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -zMax - 1, -zMin + 1);
    lightViewProj_ = proj * view;
}

vec3 ShadowMap::snapAcross(vec3 lightDirection, vec3 eye, float step) {
    const glm::mat4 view = sunView(lightDirection);
    vec3 c = vec3(view * glm::vec4(eye, 1));
    // Along the sun too, so the depth the map covers round the camera stays put as well.
    c = glm::round(c / step) * step;
    return vec3(glm::inverse(view) * glm::vec4(c, 1));
}


float ShadowMap::boxExtent(vec3 lightDirection, vec3 lo, vec3 hi) {
    vec3 vmin, vmax;
    boxInView(sunView(lightDirection), lo, hi, vmin, vmax);
    return std::max(vmax.x - vmin.x, vmax.y - vmin.y);
}

void ShadowMap::fitBox(vec3 lightDirection, vec3 lo, vec3 hi) {
    const glm::mat4 view = sunView(lightDirection);
    vec3 vmin, vmax;
    boxInView(view, lo, hi, vmin, vmax);
    const vec2 centre = (vec2(vmin) + vec2(vmax)) * 0.5f;
    const float half = std::max(std::max(vmax.x - vmin.x, vmax.y - vmin.y) * 0.5f, 0.5f);
    texelWorld_ = 2 * half / float(std::max(resolution_, 1));
    // lookAt looks down -Z: depths in front are negative.
    const glm::mat4 proj = glm::ortho(centre.x - half, centre.x + half, centre.y - half, centre.y + half,
                                      -vmax.z - 1, -vmin.z + 1);
    lightViewProj_ = proj * view;
}

void ShadowMap::fitLike(const ShadowMap& other) {
    lightViewProj_ = other.lightViewProj_;
    texelWorld_ = other.texelWorld_;
}

void ShadowMap::begin(bool clear) {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, resolution_, resolution_);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::copyFrom(const ShadowMap& other) { copyFrom(other, 0, 0, resolution_, resolution_); }

void ShadowMap::copyFrom(const ShadowMap& other, int x, int y, int width, int height) {
    // Same size, same format, no scaling: drivers copy the memory as it is.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, other.fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(x, y, x + width, y + height, x, y, x + width, y + height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
