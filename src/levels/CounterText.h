#pragma once
// The level counters' label: a text followed by a count in plain digits.
// The counters write it every step; an unchanged count leaves the label's
// storage alone, so a standing counter costs no allocation.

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
