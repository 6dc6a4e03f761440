#pragma once
// Layers: the 32 physics and rendering layers and their names, and layer
// masks (one bit per layer). In files a mask is an integer or a list of
// layer names.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    uint32_t bits = 0xFFFFFFFFu;  // every layer

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t b) : bits(b) {}
    constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static constexpr LayerMask none() { return LayerMask(0); }
    static constexpr LayerMask all() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask of(int layer) { return LayerMask(1u << layer); }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

// The names of the layers, process-wide metadata set from the settings at
// start-up. Unnamed layers have empty names.
class Layers {
public:
    static std::string_view name(int layer);
    static std::optional<int> find(std::string_view name);
    static void setName(int layer, std::string name);
    // Back to the built-in names.
    static void resetNames();
};

}  // namespace engine
