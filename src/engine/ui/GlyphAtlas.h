#pragma once
// GlyphAtlas: the rasterised letters of the UI's fonts, packed into one
// 8-bit coverage bitmap (rows from the top; 0 empty, 255 inside a letter).
//
// Letters are rasterised at the pixel size they are drawn at, the first time
// they are needed, so text stays sharp at every screen size. Text can also
// be prepared ahead (when a scene loads) and drawn from the nearest size
// the atlas already holds while its size changes. Whenever the
// bitmap changes (a new glyph, growth, a reset when full) version() changes
// and the renderer uploads the bitmap again.

#include "engine/ui/Font.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class GlyphAtlas {
public:
    // Where one rasterised glyph lies in the atlas and how it sits on its line.
    struct Glyph {
        int x = 0, y = 0;          // top-left texel in the atlas
        int width = 0, height = 0; // texels (0 for blank glyphs such as the space)
        vec2 offset{0};            // pixels from the pen position on the baseline to the glyph's top-left, y up
        float advance = 0;         // pixels the pen moves on
    };

    explicit GlyphAtlas(int width = 512, int height = 512);

    // The glyph of codepoint in font at pixelSize, rasterised now if new.
    // Atlas coordinates stay valid until the next reset (see generation()).
    const Glyph& glyph(const Font& font, int pixelSize, char32_t codepoint);
    // The glyph at the size already in the atlas nearest pixelSize from
    // above (the largest there when none is above), and that size; null
    // when the atlas holds the codepoint at no size. Never rasterises.
    const Glyph* nearest(const Font& font, int pixelSize, char32_t codepoint, int& size) const;
    // Rasterises now each of the codepoints at pixelSize.
    void prepare(const Font& font, int pixelSize, const std::vector<char32_t>& codepoints);

    int width() const { return width_; }
    int height() const { return height_; }
    // width() * height() bytes, rows from the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Changes whenever pixels change.
    uint64_t version() const { return version_; }
    // Changes when the atlas was full and started afresh: glyph positions
    // fetched before are void.
    uint64_t generation() const { return generation_; }
    size_t glyphCount() const { return glyphs_.size(); }

    // Forgets every glyph (the bitmap keeps its size).
    void reset();

private:
    struct Key {
        const Font* font;
        int pixelSize;
        char32_t codepoint;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    // The sizes held of one letter of one font, in increasing order.
    struct Letter {
        const Font* font;
        char32_t codepoint;
        friend bool operator==(const Letter&, const Letter&) = default;
    };
    struct LetterHash {
        size_t operator()(const Letter& l) const;
    };
    const Glyph& remember(const Key& key, const Glyph& g);
    bool place(int w, int h, int& x, int& y);
    void grow();

    int width_;
    int height_;
    int maxHeight_ = 4096;             // the bitmap grows downwards up to this, then resets
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    uint64_t generation_ = 1;
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    std::unordered_map<Letter, std::vector<int>, LetterHash> sizes_;
    // Shelf packing: glyphs fill rows ("shelves") left to right.
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::vector<uint8_t> scratch_;
};

}  // namespace engine
