#pragma once
// ConePalette: the colours of the watchers' vision cones, near part and far
// part. Each pair is taken from a set chosen to stay apart in the common
// colour-vision deficiencies (red-blind, green-blind, blue-blind): the two
// colours of a pair differ in lightness as well as hue. The cone's pattern
// (stripes near, a dotted edge far) tells the parts apart in any palette.

#include "engine/core/Color.h"

#include <array>

struct ConeColours {
    engine::Color near;
    engine::Color far;
};

inline constexpr std::array<ConeColours, 3> kConePalettes{{
    {{0.902f, 0.624f, 0.0f}, {0.337f, 0.706f, 0.914f}},    // orange, sky blue
    {{0.941f, 0.894f, 0.259f}, {0.0f, 0.447f, 0.698f}},    // yellow, blue
    {{0.8f, 0.475f, 0.655f}, {0.0f, 0.620f, 0.451f}},      // reddish purple, bluish green
}};
