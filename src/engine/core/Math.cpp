/*
 * Rotation, angle and stepping helpers that take and return degrees while glm works in radians.
 * eulerDegrees combines three angleAxis turns and toEulerDegrees reads them back, while
 * rotateTowards converts a step in degrees into a fraction for slerp.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float wrapDegrees(float d) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below. Results
    // within 1e-4 of a full turn snap to 0, so tiny negative noise does not read as almost 360.
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}
}  // namespace

quat angleAxis(float angleDegrees, vec3 axis) { return glm::angleAxis(glm::radians(angleDegrees), glm::normalize(axis)); }

quat eulerDegrees(vec3 d) {
    // The rightmost factor of a quaternion product acts first, so the order of these factors
    // matters.
    return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

vec3 toEulerDegrees(quat q) {
    // Matrix of q = Ry * Rx * Rz; read the angles back from its entries.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the value slightly past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // At a pitch near 90 degrees either way, yaw and roll turn about the same axis and cannot
        // be told apart, so roll is set to 0 and yaw takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

quat lookRotation(vec3 forward, vec3 up) {
    if (glm::length(forward) < 1e-6f) return quat(1, 0, 0, 0);
    vec3 f = glm::normalize(forward);
    vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along up: any right vector will do.
        r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
        r = glm::cross(f, r);
        r = glm::cross(r, f);
        if (glm::length(r) < 1e-6f) r = kRight;
    }
    r = glm::normalize(r);
    vec3 u = glm::cross(f, r);
    // The columns are the images of X, Y and Z, so f in third place is what sends +Z to forward.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float angleBetween(quat a, quat b) {
    // q and -q are the same rotation; the absolute value picks the shorter angle, and the cap
    // keeps acos in its domain.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

float angleBetween(vec3 a, vec3 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f) return 0;
    float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

quat rotateTowards(quat from, quat to, float maxDegrees) {
    float angle = angleBetween(from, to);
    if (angle < 1e-5f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The check above keeps this from dividing
    // by zero.
    return slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

vec3 moveTowards(vec3 from, vec3 to, float maxDistance) {
    vec3 d = to - from;
    float len = glm::length(d);
    if (len <= maxDistance || len < 1e-9f) return to;
    return from + d / len * maxDistance;
}

float moveTowards(float from, float to, float maxDelta) {
    if (std::abs(to - from) <= maxDelta) return to;
    return from + (to > from ? maxDelta : -maxDelta);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

quat slerp(quat a, quat b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }
vec3 lerp(vec3 a, vec3 b, float t) { return a + (b - a) * clamp01(t); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// Equal ends give 0 instead of dividing by zero. Reversed ends work too: a = 10, b = 0, v = 4
// gives 0.6.
float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

}  // namespace engine
