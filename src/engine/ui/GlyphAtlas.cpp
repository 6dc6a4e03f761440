/*
 * Looks glyphs up by font, size and codepoint. On a miss it rasterises into a scratch buffer,
 * finds room on the current shelf, copies the coverage rows in and records the result in two maps
 * that must stay in step: the glyphs, and the sorted sizes held per letter. New texels, growth and
 * resets raise version_, while a reset alone raises generation_.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace engine {

namespace {
constexpr int kPadding = 1;  // empty texels between glyphs, so filtering never bleeds
}

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.font);
    h ^= std::hash<uint64_t>()((uint64_t(k.pixelSize) << 32) | uint64_t(k.codepoint)) + 0x9e3779b97f4a7c15ull +
         (h << 6) + (h >> 2);
    return h;
}

size_t GlyphAtlas::LetterHash::operator()(const Letter& l) const {
    return std::hash<const void*>()(l.font) ^ (std::hash<uint32_t>()(uint32_t(l.codepoint)) * 0x9e3779b97f4a7c15ull);
}

GlyphAtlas::GlyphAtlas(int width, int height)
    : width_(std::max(16, width)), height_(std::max(16, height)), pixels_(size_t(width_) * size_t(height_), 0) {
    // A starting height above the default limit raises the limit to match.
    maxHeight_ = std::max(maxHeight_, height_);
}

void GlyphAtlas::reset() {
    glyphs_.clear();
    sizes_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++version_;
    ++generation_;
}

// Doubles the height alone: with the row width unchanged, existing bytes keep their offsets and
// placed glyphs stay put.
void GlyphAtlas::grow() {
    height_ *= 2;
    pixels_.resize(size_t(width_) * size_t(height_), 0);
    ++version_;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    if (w + kPadding > width_) return false;
    // Closes the shelf when the row is too short: at width 512 with shelfX_ 500, a glyph 20 wide
    // needs 521.
    if (shelfX_ + w + kPadding > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + kPadding > height_) {
        if (height_ * 2 > maxHeight_) return false;
        grow();
    }
    // The gap goes left and above: a first glyph 10 wide fills columns 1 to 10, and the next
    // starts at 12.
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(const Font& font, int pixelSize, char32_t codepoint) {
    const Key key{&font, pixelSize, codepoint};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    Glyph g;
    g.advance = font.advance(codepoint, float(pixelSize));
    Font::Bitmap bm = font.rasterise(codepoint, pixelSize, scratch_);
    if (bm.width > 0 && bm.height > 0) {
        int x = 0, y = 0;
        if (!place(bm.width, bm.height, x, y)) {
            // Full at its largest: start afresh; callers see the new generation.
            reset();
            // Failing on an empty bitmap means the glyph can't fit at all; it is remembered blank
            // with its advance, so text still spaces correctly.
            if (!place(bm.width, bm.height, x, y)) return remember(key, g);
        }
        for (int row = 0; row < bm.height; ++row)
            std::memcpy(&pixels_[size_t(y + row) * size_t(width_) + size_t(x)], &scratch_[size_t(row) * size_t(bm.width)],
                        size_t(bm.width));
        g.x = x;
        g.y = y;
        g.width = bm.width;
        g.height = bm.height;
        g.offset = {float(bm.left), float(bm.top)};
        ++version_;
    }
    return remember(key, g);
}

const GlyphAtlas::Glyph& GlyphAtlas::remember(const Key& key, const Glyph& g) {
    std::vector<int>& sizes = sizes_[Letter{key.font, key.codepoint}];
    // Keeps the sizes sorted for nearest(); glyph() gets here only on a miss, so no size is
    // entered twice.
    sizes.insert(std::lower_bound(sizes.begin(), sizes.end(), key.pixelSize), key.pixelSize);
    return glyphs_.emplace(key, g).first->second;
}

const GlyphAtlas::Glyph* GlyphAtlas::nearest(const Font& font, int pixelSize, char32_t codepoint, int& size) const {
    auto it = sizes_.find(Letter{&font, codepoint});
    if (it == sizes_.end() || it->second.empty()) return nullptr;
    const std::vector<int>& sizes = it->second;
    auto above = std::lower_bound(sizes.begin(), sizes.end(), pixelSize);
    // With sizes 12, 24 and 48 held, asking for 20 gives 24 and asking for 60 gives 48.
    size = above != sizes.end() ? *above : sizes.back();
    return &glyphs_.find(Key{&font, size, codepoint})->second;
}

void GlyphAtlas::prepare(const Font& font, int pixelSize, const std::vector<char32_t>& codepoints) {
    for (char32_t c : codepoints) glyph(font, pixelSize, c);
}

}  // namespace engine
