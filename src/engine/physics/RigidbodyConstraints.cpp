/*
 * Turns the freeze bits into JSON names and back, and into a factor of 0 or 1 for each axis.
 * Reading and writing share one table of names: reading looks a name up and gets its bits, and
 * writing walks the table in order and takes out the bits each name covers.
 */
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/data/FieldJson.h"

#include <utility>

namespace engine {

namespace {

// Combined names first, so writing picks the shortest list.
constexpr std::pair<const char*, uint8_t> kNames[] = {
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"None", RigidbodyConstraints::None},
};

// A value that is no string and a name not in the table end in the same error, which lists the
// accepted names.
uint8_t flagOf(const Json& j) {
    if (j.is_string())
        for (auto& [n, f] : kNames)
            if (j.get<std::string>() == n) return f;
    std::string names;
    for (auto& [n, f] : kNames) names += (names.empty() ? "" : ", ") + std::string(n);
    detail::wrongType(("one of " + names + ", or a list of them").c_str(), j);
}

}  // namespace

vec3 RigidbodyConstraints::linearFactor() const {
    return {has(FreezePositionX) ? 0.f : 1.f, has(FreezePositionY) ? 0.f : 1.f, has(FreezePositionZ) ? 0.f : 1.f};
}

vec3 RigidbodyConstraints::angularFactor() const {
    return {has(FreezeRotationX) ? 0.f : 1.f, has(FreezeRotationY) ? 0.f : 1.f, has(FreezeRotationZ) ? 0.f : 1.f};
}

Json FieldTraits<RigidbodyConstraints>::write(const void* v) const {
    uint8_t left = static_cast<const RigidbodyConstraints*>(v)->bits;
    Json out = Json::array();
    // Position frozen plus X turning is 15: FreezeAll does not fit, FreezePosition takes 7, and
    // FreezeRotationX takes the remaining 8.
    for (auto& [n, f] : kNames)
        if (f != 0 && (left & f) == f) {
            out.push_back(n);
            left &= uint8_t(~f);
        }
    if (out.empty()) return "None";
    return out.size() == 1 ? out[0] : out;
}

void FieldTraits<RigidbodyConstraints>::read(void* v, const Json& j, ReadContext&) const {
    // Gathered apart and stored once at the end; an empty list freezes nothing.
    uint8_t bits = 0;
    if (j.is_array()) {
        for (const Json& e : j) bits |= flagOf(e);
    } else {
        bits = flagOf(j);
    }
    static_cast<RigidbodyConstraints*>(v)->bits = bits;
}

}  // namespace engine
