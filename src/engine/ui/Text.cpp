#include "engine/ui/Text.h"

#include "engine/core/Engine.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/UiDrawList.h"

#include <cmath>

namespace engine {

namespace {

// Frames a text's size on the screen must hold before its letters are
// rasterised at that size. While the size changes from frame to frame (a
// panel scaling in) the letters come from the nearest size the atlas holds,
// stretched, so an animation adds nothing to the atlas.
constexpr int kSteadyFrames = 10;

bool sameSettings(const TextLayout::Settings& a, const TextLayout::Settings& b) {
    return a.fontSize == b.fontSize && a.box == b.box && a.alignment == b.alignment && a.wrap == b.wrap &&
           a.lineSpacing == b.lineSpacing;
}

// Whether a layout stays inside its box (a hair of rounding allowed), with
// no word broken between its letters.
bool fits(const TextLayout& l, vec2 box) {
    const vec2 size = l.size();
    return size.x <= box.x + 0.5f && size.y <= box.y + 0.5f && !l.brokeWords();
}

// Each step of the best fit sets the text this much smaller.
constexpr float kFitStep = 0.92f;
}  // namespace

const TextLayout& Text::layoutIn(const Font& font, vec2 box) {
    TextLayout::Settings s;
    s.fontSize = std::max(0.0f, fontSize);
    s.box = box;
    s.alignment = alignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    const float least = std::max(1.0f, std::min(minFontSize, s.fontSize));
    if (!laid_ || laidFont_ != &font || laidText_ != text || !sameSettings(s, laidSettings_) || laidFit_ != bestFit ||
        laidMin_ != least) {
        laidText_ = text;
        laidFont_ = &font;
        laidSettings_ = s;
        laidFit_ = bestFit;
        laidMin_ = least;
        laid_ = true;
        layout_.layout(text, font, s);
        fitted_ = s.fontSize;
        // A rectangle of no size is one a script sizes later: nothing to fit yet.
        if (bestFit && box.x > 0 && box.y > 0 && !text.empty()) {
            TextLayout::Settings smaller = s;
            while (!fits(layout_, box) && smaller.fontSize > least) {
                smaller.fontSize = std::max(least, smaller.fontSize * kFitStep);
                layout_.layout(text, font, smaller);
            }
            fitted_ = smaller.fontSize;
            overflows_ = !fits(layout_, box);
        } else {
            overflows_ = false;
        }
    }
    return layout_;
}

const TextLayout* Text::currentLayout() {
    UiSystem* ui = engine().service<UiSystem>();
    auto* rt = getComponent<RectTransform>();
    if (!ui || !rt) return nullptr;
    return &layoutIn(ui->font(fontStyle), rt->size());
}

vec2 Text::preferredSize() {
    const TextLayout* l = currentLayout();
    return l ? l->size() : vec2(0);
}

void Text::draw(UiDrawContext& ctx) {
    const Color c = drawnColor();
    if (text.empty() || c.a <= 0 || ctx.unitScale() <= 0) return;
    const Font& font = ctx.ui.font(fontStyle);
    if (!font.loaded()) return;
    // The layout is made in the element's own units, from its rectangle's bottom-left corner.
    auto* rt = getComponent<RectTransform>();
    const Rect local = rt ? rt->localRect() : Rect(0, 0, ctx.rect.width, ctx.rect.height);
    const TextLayout& l = layoutIn(font, local.size());
    const int size = std::max(1, int(std::lround(fitted_ * std::abs(ctx.frame.scale.y))));
    if (size != steadySize_) {
        steadySize_ = size;
        steadyFrames_ = 0;
    } else if (steadyFrames_ < kSteadyFrames) {
        ++steadyFrames_;
    }
    if (shadowColor.a > 0) drawGlyphs(ctx, font, l, local.min() + shadowOffset, {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a});
    drawGlyphs(ctx, font, l, local.min(), c);
}

void Text::drawGlyphs(UiDrawContext& ctx, const Font& font, const TextLayout& l, vec2 origin, const Color& color) {
    GlyphAtlas& atlas = ctx.ui.glyphAtlas();
    const float sy = std::abs(ctx.frame.scale.y), sx = std::abs(ctx.frame.scale.x);
    const float wanted = fitted_ * sy;  // the letters' size on the screen, pixels
    const int rasterSize = std::max(1, int(std::lround(wanted)));
    if (wanted < 0.5f) return;
    const bool steady = steadyFrames_ >= kSteadyFrames;
    const float aspect = sy > 0 ? sx / sy : 1;
    const float invW = 1.0f / float(atlas.width()), invH = 1.0f / float(atlas.height());

    ctx.list.beginText(ctx.rect, color);
    for (const TextLayout::Glyph& g : l.glyphs()) {
        int size = rasterSize;
        const GlyphAtlas::Glyph* held = steady ? nullptr : atlas.nearest(font, rasterSize, g.codepoint, size);
        if (!held) size = rasterSize;
        const GlyphAtlas::Glyph a = held ? *held : atlas.glyph(font, rasterSize, g.codepoint);
        if (a.width == 0 || a.height == 0) continue;
        // Glyph bitmaps are made at a whole pixel size; k stretches them to the exact one.
        const float ky = wanted / float(size);
        const float kx = ky * aspect;
        const bool snap = std::abs(kx - 1) < 1e-3f && std::abs(ky - 1) < 1e-3f;
        vec2 pen = ctx.frame.apply(origin + g.pen);
        if (snap) pen = glm::round(pen);
        const float left = pen.x + a.offset.x * kx;
        const float top = pen.y + a.offset.y * ky;
        const float w = float(a.width) * kx, h = float(a.height) * ky;
        UiGlyphQuad q;
        q.rect = {left, top - h, w, h};
        q.uvMin = {float(a.x) * invW, float(a.y) * invH};
        q.uvMax = {float(a.x + a.width) * invW, float(a.y + a.height) * invH};
        ctx.list.addGlyph(q);
    }
}

}  // namespace engine
