#pragma once
// Font: one TrueType face (DejaVu Sans and its bold cut) with its metrics,
// kerning and the rasteriser the glyph atlas uses.
//
// A font that failed to load still answers every question with plain
// fallback metrics (half an em per letter), so text lays out and can be
// hit-tested even without its file; it just draws nothing.

#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Reads a .ttf file. On failure returns false, keeps the fallback metrics
    // and puts what went wrong into error.
    bool load(const std::string& path, std::string& error);
    bool loaded() const { return bool(face_); }
    const std::string& path() const { return path_; }

    // Vertical metrics for a font size in pixels (the em square's height).
    float ascent(float pixelSize) const;   // baseline to the top of the tallest letters, positive
    float descent(float pixelSize) const;  // baseline to the bottom of descenders, negative
    float lineHeight(float pixelSize) const;  // ascent - descent + line gap

    bool hasGlyph(char32_t codepoint) const;
    // Horizontal advance of codepoint, pixels.
    float advance(char32_t codepoint, float pixelSize) const;
    // Kerning adjustment between two neighbours, pixels (usually negative).
    float kerning(char32_t left, char32_t right, float pixelSize) const;

    // A rasterised glyph: coverage bytes, rows from the top.
    struct Bitmap {
        int width = 0;
        int height = 0;
        int left = 0;  // pixels from the pen position to the bitmap's left edge
        int top = 0;   // pixels from the baseline up to the bitmap's top edge
        std::vector<uint8_t>* pixels = nullptr;
    };
    // Rasterises codepoint at pixelSize into out (resized as needed).
    Bitmap rasterise(char32_t codepoint, int pixelSize, std::vector<uint8_t>& out) const;

private:
    struct Face;
    std::unique_ptr<Face> face_;
    std::string path_;
};

}  // namespace engine
