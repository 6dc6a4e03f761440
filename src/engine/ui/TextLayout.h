#pragma once
// TextLayout: breaks a UTF-8 text into lines inside a box and places each
// letter, for drawing and for measuring.
//
// Line breaks: "\n", the two-character "\r\n" (one break) and a lone "\r".
// Wrapping (when on) breaks lines at spaces; a word wider than the box is
// broken between letters. The spaces where a line wraps are dropped: they
// neither widen the line nor start the next one. Spaces before a hard line
// break stay on their line but do not count towards its width.

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Font;

// Where a text sits in its box.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class TextLayout {
public:
    // One letter: its codepoint and its pen position on its baseline, in
    // units from the box's bottom-left corner, y up.
    struct Glyph {
        char32_t codepoint = 0;
        vec2 pen{0};
    };
    // One line: its letters and its width without hanging spaces.
    struct Line {
        uint32_t first = 0;  // index into glyphs()
        uint32_t count = 0;
        float width = 0;
        float baseline = 0;  // y of the baseline from the box's bottom
    };
    struct Settings {
        float fontSize = 14;       // units per em
        vec2 box{0};               // width and height of the box, units
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;          // break lines at the box's width
        float lineSpacing = 1;     // multiplies the font's line height
    };

    // Lays text out; the results replace the previous ones.
    void layout(std::string_view text, const Font& font, const Settings& settings);

    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    const std::vector<Line>& lines() const { return lines_; }
    // Width of the widest line and height of all lines, units.
    vec2 size() const { return size_; }
    // Whether a word wider than the box was broken between letters.
    bool brokeWords() const { return brokeWords_; }
    // The text of line i, as codepoints (for tests and debugging).
    std::u32string lineText(size_t i) const;

private:
    void emitLine(size_t begin, size_t end, const Font& font, float size);

    std::vector<char32_t> codepoints_;
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    vec2 size_{0};
    bool brokeWords_ = false;
};

}  // namespace engine
