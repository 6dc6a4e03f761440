#pragma once
// The on-screen counters of the home levels (pots left, rats left): their
// panel pops in, and their label is a text followed by a count in plain
// digits. The counters write it every step; an unchanged count leaves the
// label's storage alone, so a standing counter costs no allocation.

#include "engine/ui/RectTransform.h"

#include <charconv>
#include <string>
#include <string_view>

inline void writeCounterText(std::string& label, const std::string& prefix, int count) {
    char digits[12];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, count);
    const std::string_view number(digits, size_t(end - digits));
    if (label.size() == prefix.size() + number.size() && label.starts_with(prefix) && label.ends_with(number)) return;
    label.assign(prefix).append(number);
}

// Pops a counter's panel in: shrunk to nothing at once, shown, then grown to
// full size over 0.5 s.
void popInCounter(engine::RectTransform& panel);
