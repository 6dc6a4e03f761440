#pragma once
// Math helpers over glm with the game's conventions: Y is up, Z is forward,
// X is right; angles in files and in game code are degrees; Euler angles
// apply Z, then X, then Y (roll, pitch, yaw).

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

inline constexpr vec3 kUp{0, 1, 0};
inline constexpr vec3 kForward{0, 0, 1};
inline constexpr vec3 kRight{1, 0, 0};

// Rotation from Euler angles in degrees (Z applied first, then X, then Y).
quat eulerDegrees(vec3 degrees);
// Euler angles in degrees, each in [0, 360).
vec3 toEulerDegrees(quat q);
// Rotation that turns +Z to forward with +Y as close to up as possible;
// identity when forward is zero.
quat lookRotation(vec3 forward, vec3 up = kUp);
// Angle between two rotations in degrees.
float angleBetween(quat a, quat b);
// Angle between two directions in degrees.
float angleBetween(vec3 a, vec3 b);
// Turns from towards to by at most maxDegrees.
quat rotateTowards(quat from, quat to, float maxDegrees);
// Moves from towards to by at most maxDistance.
vec3 moveTowards(vec3 from, vec3 to, float maxDistance);
float moveTowards(float from, float to, float maxDelta);
// Spherical interpolation with t clamped to [0, 1].
quat slerp(quat a, quat b, float t);
// Linear interpolations with t clamped to [0, 1].
vec3 lerp(vec3 a, vec3 b, float t);
float lerp(float a, float b, float t);
float inverseLerp(float a, float b, float v);
float clamp01(float v);
// Rotation of angleDegrees about axis.
quat angleAxis(float angleDegrees, vec3 axis);

}  // namespace engine
