#pragma once
// NameHints: the " (closest: "a", "b")" part of error messages. Only names
// near enough to be a likely typo are offered: at most half the length of
// what was written away (two edits for short names).

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The hint, or "" when no known name is near.
std::string closestHint(std::vector<std::string> known, std::string_view written, size_t count = 3);

}  // namespace engine
