#pragma once
// RigidbodyConstraints: which world axes a rigid body may not move along or
// turn about. In files it is one name or a list of names, for example
// "FreezeRotation" or ["FreezePositionY", "FreezeRotationX"].

#include "engine/core/Reflect.h"

#include <cstdint>

namespace engine {

struct RigidbodyConstraints {
    enum Flag : uint8_t {
        None = 0,
        FreezePositionX = 1 << 0,
        FreezePositionY = 1 << 1,
        FreezePositionZ = 1 << 2,
        FreezeRotationX = 1 << 3,
        FreezeRotationY = 1 << 4,
        FreezeRotationZ = 1 << 5,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
    uint8_t bits = None;  // Flag values or'ed together

    constexpr RigidbodyConstraints() = default;
    constexpr RigidbodyConstraints(uint8_t flags) : bits(flags) {}
    constexpr bool has(Flag f) const { return (bits & f) == f; }
    // 1 for a free axis, 0 for a frozen one.
    vec3 linearFactor() const;
    vec3 angularFactor() const;
    friend constexpr bool operator==(RigidbodyConstraints, RigidbodyConstraints) = default;
};

template <>
struct FieldTraits<RigidbodyConstraints> : SimpleFieldType<RigidbodyConstraints> {
    std::string name() const override { return "rigid body constraints"; }
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext&) const override;
};

}  // namespace engine
