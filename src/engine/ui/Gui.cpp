/*
 * Turns overlay rectangles into screen rectangles and appends panels and glyph quads to the draw
 * list. box() draws its panel and passes any text on to label(), which lays it out, fetches each
 * glyph from the atlas and emits a quad.
 */
#include "engine/ui/Gui.h"

#include "engine/ui/GlyphAtlas.h"

#include <cmath>

namespace engine {

Gui::Gui(UiSystem& ui, UiDrawList& list, float screenHeight) : ui_(ui), list_(list), screenHeight_(screenHeight) {}

// Restores the public look fields, so changes made in one turn don't carry into the next.
void Gui::begin(float screenHeight) {
    screenHeight_ = screenHeight;
    color = Color::white();
    boxStyle = GuiStyle{14, Color::white(), TextAnchor::UpperCenter, true, FontStyle::Normal};
    labelStyle = GuiStyle{};
    boxColor = Color(0.1f, 0.1f, 0.12f, 0.72f);
    boxRadius = 4;
}

void Gui::box(const GuiRect& rect, std::string_view text) {
    const Rect r = toScreen(rect);
    if (r.empty()) return;
    // Half the shorter side caps the radius: a box 6 pixels high gets 3, not 4.
    list_.addRoundedRect(r, tinted(boxColor), std::min(boxRadius, std::min(r.width, r.height) * 0.5f));
    if (!text.empty()) label({rect.x + 2, rect.y + 2, rect.width - 4, rect.height - 4}, text, boxStyle);
}

void Gui::label(const GuiRect& rect, std::string_view text) { label(rect, text, labelStyle); }

void Gui::label(const GuiRect& rect, std::string_view text, const GuiStyle& style) {
    const Rect r = toScreen(rect);
    const Font& font = ui_.font(style.fontStyle);
    if (text.empty() || r.width <= 0 || style.fontSize <= 0) return;
    TextLayout::Settings s;
    s.fontSize = style.fontSize;
    s.box = r.size();
    s.alignment = style.alignment;
    s.wrap = style.wrap;
    layout_.layout(text, font, s);
    if (!font.loaded()) return;

    GlyphAtlas& atlas = ui_.glyphAtlas();
    // The atlas holds whole pixel sizes, so a font size of 14.4 uses glyphs of 14, stretched by k
    // = 14.4 / 14.
    const int size = std::max(1, int(std::lround(style.fontSize)));
    const float k = style.fontSize / float(size);
    list_.beginText(r, tinted(style.textColor));
    for (const TextLayout::Glyph& g : layout_.glyphs()) {
        const GlyphAtlas::Glyph& a = atlas.glyph(font, size, g.codepoint);
        if (a.width == 0 || a.height == 0) continue;
        const vec2 pen = glm::round(r.min() + g.pen);
        const float w = float(a.width) * k, h = float(a.height) * k;
        const float top = pen.y + a.offset.y * k;
        UiGlyphQuad q;
        // The offset reaches up to the glyph's top, while a screen rectangle starts at its bottom,
        // hence top - h.
        q.rect = {pen.x + a.offset.x * k, top - h, w, h};
        q.uvMin = {float(a.x) / float(atlas.width()), float(a.y) / float(atlas.height())};
        q.uvMax = {float(a.x + a.width) / float(atlas.width()), float(a.y + a.height) / float(atlas.height())};
        list_.addGlyph(q);
    }
}

}  // namespace engine
