/*
 * Turns text into positioned letters in two stages that share the member vectors. The first
 * decodes the codepoints, splits them into paragraphs at hard breaks and fills lines greedily;
 * emitLine appends each finished line with its letters measured from x = 0. The second stage can
 * start once the number of lines, and so the height of the block, is known: it shifts the lines by
 * the alignment and gives the letters their baselines. Until then the pen positions are relative
 * to their own line.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {
bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }
bool isBreak(char32_t c) { return c == U'\n' || c == U'\r'; }
}  // namespace

std::u32string TextLayout::lineText(size_t i) const {
    std::u32string out;
    if (i >= lines_.size()) return out;
    for (uint32_t k = 0; k < lines_[i].count; ++k) out += glyphs_[lines_[i].first + k].codepoint;
    return out;
}

// Appends codepoints [begin, end) as one line. Trailing spaces still become glyphs, but the width
// is taken after the last visible letter, so an empty range or one of spaces alone keeps width 0.
void TextLayout::emitLine(size_t begin, size_t end, const Font& font, float size) {
    Line line;
    line.first = uint32_t(glyphs_.size());
    size_t visibleEnd = end;
    while (visibleEnd > begin && isSpace(codepoints_[visibleEnd - 1])) --visibleEnd;
    float x = 0;
    for (size_t i = begin; i < end; ++i) {
        const char32_t c = codepoints_[i];
        if (i > begin) x += font.kerning(codepoints_[i - 1], c, size);
        glyphs_.push_back({c, vec2(x, 0)});
        x += font.advance(c, size);
        if (i + 1 == visibleEnd) line.width = x;
    }
    line.count = uint32_t(glyphs_.size()) - line.first;
    lines_.push_back(line);
}

void TextLayout::layout(std::string_view text, const Font& font, const Settings& s) {
    glyphs_.clear();
    lines_.clear();
    brokeWords_ = false;
    decodeUtf8(text, codepoints_);
    const float size = s.fontSize;
    const float maxWidth = s.box.x;
    const size_t n = codepoints_.size();

    size_t p = 0;
    while (true) {
        // One paragraph: up to the next line break.
        size_t end = p;
        while (end < n && !isBreak(codepoints_[end])) ++end;

        size_t lineStart = p;
        size_t i = p;
        float width = 0;
        bool seenWord = false;      // a non-space since lineStart
        size_t breakAt = SIZE_MAX;  // a space after a word: the line may end there
        while (i < end) {
            const char32_t c = codepoints_[i];
            float adv = font.advance(c, size);
            if (i > lineStart) adv += font.kerning(codepoints_[i - 1], c, size);
            if (isSpace(c)) {
                // Keeps the first space of a run, so the whole run is left out of the line that
                // ends there.
                if (seenWord && (breakAt == SIZE_MAX || !isSpace(codepoints_[i - 1]))) breakAt = i;
                width += adv;
                ++i;
                continue;
            }
            // A letter at the start of a line is taken even when it is wider than the box, so each
            // line moves forward. With letters and spaces 10 wide and a box of 100, "aaaa bbbbbbb"
            // overflows at index 10; the line ends at index 4 and the next starts at 5.
            if (s.wrap && i > lineStart && width + adv > maxWidth + 1e-4f) {
                if (breakAt != SIZE_MAX) {
                    emitLine(lineStart, breakAt, font, size);
                    lineStart = breakAt;
                    while (lineStart < end && isSpace(codepoints_[lineStart])) ++lineStart;
                } else {
                    emitLine(lineStart, i, font, size);
                    lineStart = i;
                    brokeWords_ = true;
                }
                i = lineStart;
                width = 0;
                seenWord = false;
                breakAt = SIZE_MAX;
                continue;
            }
            seenWord = true;
            width += adv;
            ++i;
        }
        // Runs for an empty paragraph too: empty text gives one line, and "a\n" gives two.
        emitLine(lineStart, end, font, size);

        if (end >= n) break;
        // "\r\n" is one break.
        p = end + 1;
        if (codepoints_[end] == U'\r' && p < n && codepoints_[p] == U'\n') ++p;
    }

    // Vertical placement: lines of equal height, letters centred in them.
    const float lineHeight = font.lineHeight(size) * s.lineSpacing;
    const float ascent = font.ascent(size), descent = font.descent(size);
    // With a line height of 30, ascent 18 and descent -6 the baseline lies (30 - 24) / 2 + 18 = 21
    // below the line's top.
    const float firstBaseline = (lineHeight - (ascent - descent)) * 0.5f + ascent;
    const float blockHeight = lineHeight * float(lines_.size());
    float widest = 0;
    for (auto& l : lines_) widest = std::max(widest, l.width);
    size_ = {widest, blockHeight};

    // Relies on the order of TextAnchor: MiddleRight is 5, so column 2 and row 1.
    const int column = int(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = int(s.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    const float boxHeight = s.box.y;
    float top = boxHeight;  // y of the block's top edge
    if (row == 1) top = (boxHeight + blockHeight) * 0.5f;
    else if (row == 2) top = blockHeight;

    for (size_t li = 0; li < lines_.size(); ++li) {
        Line& l = lines_[li];
        l.baseline = top - firstBaseline - lineHeight * float(li);
        float x = 0;
        if (column == 1) x = (maxWidth - l.width) * 0.5f;
        else if (column == 2) x = maxWidth - l.width;
        for (uint32_t k = 0; k < l.count; ++k) {
            Glyph& g = glyphs_[l.first + k];
            g.pen = {g.pen.x + x, l.baseline};
        }
    }
}

}  // namespace engine
