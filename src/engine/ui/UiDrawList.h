#pragma once
// UiDrawList: everything the UI and the immediate-mode overlay show in one
// frame, as drawing commands in screen pixels for the renderer.
//
// Coordinates: screen pixels, origin at the bottom-left corner of the
// window, y up (the same space engine Input reports pointers in).
// Order: painter's order; each command is drawn over the ones before it.
// The canvases come first (lowest sort order first), the overlay last.
// Colours: straight (not premultiplied) alpha, blended with
// src * a + dst * (1 - a).
// Texture coordinates: (0, 0) is the first pixel of the first row of the
// picture (its top-left corner), u grows to the right and v down the rows;
// uvMin belongs to the rect's top-left corner and uvMax to its bottom-right.
// A mirrored element has uvMin.x > uvMax.x.
//
// What the renderer draws for each kind:
//   RoundedRect  a rectangle with corners rounded by radius pixels, filled
//                with colour. Before it, its shadow: the same shape moved by
//                shadow.offset and grown by shadow.spread, its edge faded to
//                nothing over shadow.blur pixels (a Gaussian with sigma
//                blur / 2 looks right). After it, the outline: a band
//                outline.width pixels wide just inside the shape's edge.
//   Image        a picture (texture) stretched over the visible part of
//                rect, multiplied by colour. Radius, shadow and outline
//                apply as for RoundedRect. Only the left fill share of the
//                picture shows (a horizontal fill bar): visibleRect() and
//                visibleUvMax() give the part to draw. A null texture is a
//                plain colour.
//   Text         glyph quads glyphs()[firstGlyph, firstGlyph + glyphCount):
//                each quad shows its part of the glyph atlas, whose texels
//                are coverage (0 empty, 255 inside the letter); the pixel is
//                colour with alpha multiplied by coverage.
// Clipping: a command with clipped set is drawn only inside clip (scroll
// views). Clip rectangles are already intersected with their parents'.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/data/Material.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GlyphAtlas;

// A soft drop shadow under a shape; alpha 0 means none.
struct UiShadow {
    vec2 offset{0, -4};             // pixels the shadow is moved by (negative y: below)
    float blur = 0;                 // pixels over which its edge fades out; 0 is a hard edge
    float spread = 0;               // pixels the shadow shape is grown by on every side
    Color color = Color::clear();   // alpha 0: no shadow

    bool visible() const { return color.a > 0; }
};

// A band just inside a shape's edge; width 0 means none.
struct UiOutline {
    float width = 0;                // pixels
    Color color = Color::clear();

    bool visible() const { return width > 0 && color.a > 0; }
};

// One glyph of a text: where it goes on the screen and where it lies in the atlas.
struct UiGlyphQuad {
    Rect rect;        // screen pixels
    vec2 uvMin{0};    // atlas coordinates of the rect's top-left corner
    vec2 uvMax{0};    // atlas coordinates of the rect's bottom-right corner
};

enum class UiDrawKind { RoundedRect, Image, Text };

// One drawing command. Fields after the common ones belong to the kinds named.
struct UiDrawCommand {
    UiDrawKind kind = UiDrawKind::RoundedRect;
    Rect rect;                          // screen pixels (Text: the text's box, for reference)
    Color color = Color::white();       // fill, picture tint or text colour
    bool clipped = false;               // draw only inside clip
    Rect clip;                          // screen pixels

    // RoundedRect and Image.
    float radius = 0;                   // corner radius, pixels
    UiShadow shadow;
    UiOutline outline;

    // Image.
    std::shared_ptr<const Image> texture;  // null: a plain colour
    vec2 uvMin{0, 0};
    vec2 uvMax{1, 1};
    float fill = 1;                     // share of the picture shown from the left, 0 to 1

    // Text.
    uint32_t firstGlyph = 0;            // index into UiDrawList::glyphs()
    uint32_t glyphCount = 0;

    // The part of rect an Image shows with its fill.
    Rect visibleRect() const { return {rect.x, rect.y, rect.width * fill, rect.height}; }
    vec2 visibleUvMax() const { return {uvMin.x + (uvMax.x - uvMin.x) * fill, uvMax.y}; }
};

// The commands of one frame, rebuilt by the UI system every frame.
class UiDrawList {
public:
    // Empties the list, keeping its storage (no allocation in a steady frame).
    void clear();

    void addRoundedRect(const Rect& rect, const Color& color, float radius = 0, const UiShadow& shadow = {},
                        const UiOutline& outline = {});
    void addImage(const Rect& rect, std::shared_ptr<const Image> texture, vec2 uvMin, vec2 uvMax,
                  const Color& tint, float fill = 1, float radius = 0, const UiShadow& shadow = {});
    // Starts a text command; add its glyphs with addGlyph, in order.
    void beginText(const Rect& box, const Color& color);
    void addGlyph(const UiGlyphQuad& quad);

    // Commands added while a clip is pushed are clipped to it (and to the
    // clips pushed before it).
    void pushClip(const Rect& clip);
    void popClip();

    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    const std::vector<UiGlyphQuad>& glyphs() const { return glyphs_; }
    bool empty() const { return commands_.empty(); }

    // The atlas the glyph quads point into; upload it again whenever its version changes.
    const GlyphAtlas* glyphAtlas() const { return atlas_; }
    void setGlyphAtlas(const GlyphAtlas* atlas) { atlas_ = atlas; }
    // The screen size the UI was laid out for, pixels.
    vec2 screenSize() const { return screenSize_; }
    void setScreenSize(vec2 size) { screenSize_ = size; }

private:
    UiDrawCommand& add(UiDrawKind kind, const Rect& rect, const Color& color);

    std::vector<UiDrawCommand> commands_;
    std::vector<UiGlyphQuad> glyphs_;
    std::vector<Rect> clips_;           // the stack of intersected clips
    const GlyphAtlas* atlas_ = nullptr;
    vec2 screenSize_{0};
};

}  // namespace engine
