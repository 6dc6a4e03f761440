/*
 * Reads a TrueType file through stb_truetype and gives metrics and glyph bitmaps at a wanted pixel
 * size. load builds a Face and installs it only when every step has succeeded; the other methods
 * scale its font units to pixels. Without a face, metrics are fixed shares of the size, kerning is
 * 0 and rasterise returns an empty bitmap.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <cmath>
#include <fstream>
#include <unordered_map>

namespace engine {

namespace {
// Metrics of a font without a file, as shares of the em square.
constexpr float kFallbackAscent = 0.76f;
// Negative because it lies below the baseline, like the descent stb_truetype reports.
constexpr float kFallbackDescent = -0.24f;
constexpr float kFallbackGap = 0.16f;
constexpr float kFallbackAdvance = 0.5f;
}  // namespace

struct Font::Face {
    // info points into this buffer, so it must not be resized or freed while info is in use.
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    int unitsPerEm = 2048;
    // Codepoint to glyph index and advance (font units): text asks for the
    // same few letters over and over.
    struct Metrics {
        int glyph = 0;
        int advance = 0;
    };
    // Filled from const methods without a lock, so even const calls on one font must not overlap
    // between threads.
    mutable std::unordered_map<char32_t, Metrics> metrics;

    // A codepoint the font lacks is cached too, with glyph 0. The reference survives later
    // insertions, as an unordered_map does not move its elements.
    const Metrics& of(char32_t cp) const {
        auto it = metrics.find(cp);
        if (it != metrics.end()) return it->second;
        Metrics m;
        m.glyph = stbtt_FindGlyphIndex(&info, int(cp));
        int lsb = 0;
        stbtt_GetGlyphHMetrics(&info, m.glyph, &m.advance, &lsb);
        return metrics.emplace(cp, m).first->second;
    }
    // With 2048 units per em, 32 px gives 1/64, so an advance of 1024 units is 16 px.
    float scale(float px) const { return px / float(unitsPerEm); }
};

Font::Font() = default;
Font::~Font() = default;

bool Font::load(const std::string& path, std::string& error) {
    // Dropped first, so after a failed load the font uses the fallback metrics, not the previous
    // file.
    face_.reset();
    path_ = path;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot open font file " + path;
        return false;
    }
    auto face = std::make_unique<Face>();
    const std::streamoff size = in.tellg();
    // The limit is 64 MiB; a failed tellg gives -1 and is refused here too.
    if (size <= 0 || size > (64 << 20)) {
        error = "font file " + path + " is empty or too large to be a font";
        return false;
    }
    face->bytes.resize(size_t(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(face->bytes.data()), size)) {
        error = "cannot read font file " + path;
        return false;
    }
    const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (face->bytes.size() < 12 || offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
        error = "font file " + path + " is not a TrueType font";
        return false;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    // The em square in font units: scale for 1 px per em is 1 / unitsPerEm.
    const float perEm = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    // A scale of 0.001 gives 1000 units; rounding removes the float error of the division.
    face->unitsPerEm = perEm > 0 ? int(std::lround(1.0f / perEm)) : 2048;
    // Only the pointer moves, so info still points into the same bytes.
    face_ = std::move(face);
    return true;
}

float Font::ascent(float px) const { return face_ ? face_->ascent * face_->scale(px) : kFallbackAscent * px; }

float Font::descent(float px) const { return face_ ? face_->descent * face_->scale(px) : kFallbackDescent * px; }

float Font::lineHeight(float px) const {
    // The shares add up to 1.16, so 20 px gives a line of 23.2 px.
    if (!face_) return (kFallbackAscent - kFallbackDescent + kFallbackGap) * px;
    return float(face_->ascent - face_->descent + face_->lineGap) * face_->scale(px);
}

// Glyph 0 is TrueType's missing-glyph shape, so it counts as not having the character.
bool Font::hasGlyph(char32_t cp) const { return face_ && face_->of(cp).glyph != 0; }

float Font::advance(char32_t cp, float px) const {
    if (!face_) return kFallbackAdvance * px;
    return float(face_->of(cp).advance) * face_->scale(px);
}

float Font::kerning(char32_t left, char32_t right, float px) const {
    if (!face_) return 0;
    const int a = face_->of(left).glyph, b = face_->of(right).glyph;
    if (a == 0 || b == 0) return 0;
    return float(stbtt_GetGlyphKernAdvance(&face_->info, a, b)) * face_->scale(px);
}

// Without a face or with a size of 0 or less, out is left as it was; a blank glyph such as a space
// empties it.
Font::Bitmap Font::rasterise(char32_t cp, int px, std::vector<uint8_t>& out) const {
    Bitmap bm;
    bm.pixels = &out;
    if (!face_ || px <= 0) return bm;
    const int glyph = face_->of(cp).glyph;
    const float s = face_->scale(float(px));
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, s, s, &x0, &y0, &x1, &y1);
    bm.width = std::max(0, x1 - x0);
    bm.height = std::max(0, y1 - y0);
    bm.left = x0;
    // stb_truetype's y grows downwards, so a box starting at -12 has its top 12 px above the
    // baseline.
    bm.top = -y0;
    out.assign(size_t(bm.width) * size_t(bm.height), 0);
    if (bm.width > 0 && bm.height > 0)
        stbtt_MakeGlyphBitmap(&face_->info, out.data(), bm.width, bm.height, bm.width, s, s, glyph);
    return bm;
}

}  // namespace engine
