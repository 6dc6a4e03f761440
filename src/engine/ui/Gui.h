#pragma once
// Gui: the immediate-mode overlay handed to Component::onGui. What a
// component draws through it shows for that frame only, over the 3D scene
// and every canvas (debug read-outs such as the frame-rate counter).
//
// Overlay rectangles are screen pixels measured from the top-left corner of
// the window, y down, as immediate-mode overlays lay things out; they are
// not canvas units and not the bottom-left pixels of Input.

#include "engine/core/Color.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

#include <string_view>

namespace engine {

// A rectangle of the overlay: top-left corner and size, pixels, y down.
struct GuiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// How overlay text looks.
struct GuiStyle {
    float fontSize = 14;                         // pixels per em
    Color textColor = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    FontStyle fontStyle = FontStyle::Normal;
};

class Gui {
public:
    Gui(UiSystem& ui, UiDrawList& list, float screenHeight);

    // Starts a component's turn: a fresh colour and styles, the screen's height now.
    void begin(float screenHeight);

    // Multiplies the colour of everything drawn after it is set.
    Color color = Color::white();
    // The look of box() and label() without a style.
    GuiStyle boxStyle{14, Color::white(), TextAnchor::UpperCenter, true, FontStyle::Normal};
    GuiStyle labelStyle;
    Color boxColor{0.1f, 0.1f, 0.12f, 0.72f};    // a box's background before color
    float boxRadius = 4;                          // pixels

    // A translucent rounded panel with text centred at its top.
    void box(const GuiRect& rect, std::string_view text = {});
    // Text in a rectangle.
    void label(const GuiRect& rect, std::string_view text);
    void label(const GuiRect& rect, std::string_view text, const GuiStyle& style);

    // The screen rectangle (bottom-left pixels) of an overlay rectangle.
    Rect toScreen(const GuiRect& rect) const { return {rect.x, screenHeight_ - rect.y - rect.height, rect.width, rect.height}; }

private:
    Color tinted(const Color& c) const { return {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a}; }

    UiSystem& ui_;
    UiDrawList& list_;
    float screenHeight_;
    TextLayout layout_;
};

}  // namespace engine
