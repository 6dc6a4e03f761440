/*
 * Turns the component's settings into at most one draw command: a picture when the sprite has a
 * texture, otherwise a rounded panel. Lengths in canvas units are multiplied by the context's unit
 * scale to become pixels.
 */
#include "engine/ui/UiImage.h"

#include "engine/ui/UiDrawList.h"

#include <algorithm>

namespace engine {

Rect UiImage::pictureRect(const Rect& r) const {
    if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0 || r.empty()) return r;
    const float aspect = float(sprite->width) / float(sprite->height);
    // The rectangle is wider than the picture, so the height decides: a square sprite in 200 x 100
    // becomes 100 x 100, moved 50 to the right.
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    const float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

void UiImage::draw(UiDrawContext& ctx) {
    const Color c = drawnColor();
    if (ctx.rect.empty()) return;
    const float k = ctx.unitScale();
    UiShadow shadow;
    if (shadowColor.a > 0) {
        // The shadow fades with the graphic: 0.5 on a graphic of alpha 0.5 gives 0.25.
        shadow.color = {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a};
        shadow.offset = shadowOffset * k;
        shadow.blur = std::max(0.0f, shadowBlur * k);
    }
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    const float radius = std::max(0.0f, cornerRadius * k);
    if (sprite && sprite->texture) {
        const Rect r = pictureRect(ctx.rect);
        vec2 uvMin = sprite->uvMin(), uvMax = sprite->uvMax();
        // A mirrored element shows its picture mirrored.
        if (ctx.frame.scale.x < 0) std::swap(uvMin.x, uvMax.x);
        if (ctx.frame.scale.y < 0) std::swap(uvMin.y, uvMax.y);
        ctx.list.addImage(r, sprite->texture, uvMin, uvMax, c, fill, radius, shadow);
        return;
    }
    if (c.a <= 0 && !shadow.visible()) return;
    UiOutline outline;
    if (outlineWidth > 0 && outlineColor.a > 0)
        outline = {outlineWidth * k, {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * c.a}};
    Rect r = ctx.rect;
    r.width *= fill;
    if (r.width <= 0) return;
    // The radius is capped at half the shorter side after the fill: a 200 x 40 panel filled to 0.1
    // is 20 wide, so at most 10.
    ctx.list.addRoundedRect(r, c, std::min(radius, std::min(r.width, r.height) * 0.5f), shadow, outline);
}

}  // namespace engine
