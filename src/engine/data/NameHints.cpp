/*
 * Joins the known names closest to a written one into a hint, stopping at the first that is too
 * far off.
 */
#include "engine/data/NameHints.h"

#include "engine/core/Reflect.h"

#include <algorithm>

namespace engine {

std::string closestHint(std::vector<std::string> known, std::string_view written, size_t count) {
    // Six letters allow three edits; three letters still allow two.
    const size_t limit = std::max<size_t>(2, written.size() / 2);
    std::string out;
    for (auto& name : closestNames(std::move(known), written, count)) {
        if (editDistance(std::string_view(name).substr(0, 64), written.substr(0, 64)) > limit) break;
        out += (out.empty() ? "" : ", ") + ("\"" + name + "\"");
    }
    return out.empty() ? "" : " (closest: " + out + ")";
}

}  // namespace engine
