#pragma once
// UTF-8 decoding for text labels. Broken sequences decode to U+FFFD, one
// per bad byte, so a damaged text still shows and never stops the layout.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the codepoint starting at text[i] and moves i past it.
char32_t decodeUtf8(std::string_view text, size_t& i);
// Decodes all of text into out (cleared first).
void decodeUtf8(std::string_view text, std::vector<char32_t>& out);
// Appends codepoint to out as UTF-8.
void appendUtf8(std::string& out, char32_t codepoint);

}  // namespace engine
