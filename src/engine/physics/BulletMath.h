#pragma once
// Conversions between the engine's glm values and Bullet's, for the physics
// module's own sources only (nothing outside physics sees Bullet).

#include "engine/core/Math.h"

#include <LinearMath/btTransform.h>

#include <cmath>

namespace engine {

inline btVector3 toBt(vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(vec3 p, quat q) { return btTransform(toBt(q), toBt(p)); }
inline vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline quat toGlm(const btQuaternion& q) { return quat(q.w(), q.x(), q.y(), q.z()); }

// No NaN or infinity in it: Bullet must never see one.
inline bool isFinite(vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool isFinite(quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

}  // namespace engine
