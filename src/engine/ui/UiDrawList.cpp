/*
 * Collects one frame's commands and glyph quads in two flat vectors, in the order they are added.
 * A command copies the innermost clip at the moment it is added, so later pushes and pops do not
 * touch it. A text command owns a run of the shared glyph vector, so its quads must follow
 * beginText before another command is added.
 */
#include "engine/ui/UiDrawList.h"

namespace engine {

void UiDrawList::clear() {
    commands_.clear();
    glyphs_.clear();
    clips_.clear();
}

// The returned reference holds until the next command is added, which may move the vector's
// storage.
UiDrawCommand& UiDrawList::add(UiDrawKind kind, const Rect& rect, const Color& color) {
    UiDrawCommand& c = commands_.emplace_back();
    c.kind = kind;
    c.rect = rect;
    c.color = color;
    if (!clips_.empty()) {
        c.clipped = true;
        c.clip = clips_.back();
    }
    return c;
}

void UiDrawList::addRoundedRect(const Rect& rect, const Color& color, float radius, const UiShadow& shadow,
                                const UiOutline& outline) {
    UiDrawCommand& c = add(UiDrawKind::RoundedRect, rect, color);
    c.radius = radius;
    c.shadow = shadow;
    c.outline = outline;
}

void UiDrawList::addImage(const Rect& rect, std::shared_ptr<const Image> texture, vec2 uvMin, vec2 uvMax,
                          const Color& tint, float fill, float radius, const UiShadow& shadow) {
    UiDrawCommand& c = add(UiDrawKind::Image, rect, tint);
    c.texture = std::move(texture);
    c.uvMin = uvMin;
    c.uvMax = uvMax;
    c.fill = fill < 0 ? 0 : fill > 1 ? 1 : fill;
    c.radius = radius;
    c.shadow = shadow;
}

void UiDrawList::beginText(const Rect& box, const Color& color) {
    UiDrawCommand& c = add(UiDrawKind::Text, box, color);
    c.firstGlyph = uint32_t(glyphs_.size());
}

void UiDrawList::addGlyph(const UiGlyphQuad& quad) {
    // Without a text command last in the list the quad has no owner and is dropped.
    if (commands_.empty() || commands_.back().kind != UiDrawKind::Text) return;
    glyphs_.push_back(quad);
    ++commands_.back().glyphCount;
}

void UiDrawList::pushClip(const Rect& clip) {
    clips_.push_back(clips_.empty() ? clip : clips_.back().intersect(clip));
}

void UiDrawList::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
