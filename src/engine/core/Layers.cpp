/*
 * Keeps one process-wide table of 32 layer names, built on first use and searchable by index or
 * text. Out-of-range indexes are ignored when setting and read as an empty name.
 */
#include "engine/core/Layers.h"

namespace engine {

namespace {
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}
}  // namespace

// The view points into the table, so renaming the layer can invalidate it.
std::string_view Layers::name(int layer) { return layer >= 0 && layer < 32 ? std::string_view(names()[layer]) : ""; }

std::optional<int> Layers::find(std::string_view name) {
    // Unnamed layers are skipped, so an empty name finds nothing; among duplicates the lowest
    // index wins.
    for (int i = 0; i < 32; ++i)
        if (!names()[i].empty() && names()[i] == name) return i;
    return std::nullopt;
}

void Layers::setName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[layer] = std::move(name);
}

void Layers::resetNames() {
    for (int i = 0; i < 32; ++i) names()[i].clear();
    names()[0] = "Default";
    names()[1] = "TransparentFX";
    names()[2] = "Ignore Raycast";
    names()[4] = "Water";
    names()[5] = "UI";
}

}  // namespace engine
