#pragma once
// Text: a UTF-8 text label in a UI rectangle (Cyrillic and the accented
// letters of German, French and Italian included).
//
// The label wraps at its rectangle's width when wrap is on and breaks lines
// at "\n", "\r\n" and "\r". Scripts set text as often as they like: the
// layout is redone only when the text or a setting changed. Letters are
// rasterised at the size they appear on the screen, so they stay sharp.
//
// With bestFit on (the default) a text that would not fit its rectangle at
// fontSize (or would have a word broken between letters) is set smaller,
// down to minFontSize, so a long translation stays inside its button
// instead of spilling out.

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiSystem.h"

#include <string>

namespace engine {

class Text : public Graphic {
public:
    Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

    std::string text;                             // UTF-8
    float fontSize = 24;                          // canvas units per em
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;                             // break lines at the rectangle's width
    float lineSpacing = 1;                        // multiplies the font's line height
    Color shadowColor = Color::clear();           // alpha 0: no drop shadow
    vec2 shadowOffset{1.5f, -1.5f};               // canvas units
    bool bestFit = true;                          // shrink to fit the rectangle
    float minFontSize = 10;                       // the least size bestFit goes down to

    void draw(UiDrawContext& ctx) override;

    // The layout for a box of the given size (canvas units), redone only when
    // something changed since the last call.
    const TextLayout& layoutIn(const Font& font, vec2 box);
    // The layout for the rectangle of the last UI layout (needs the UI system).
    const TextLayout* currentLayout();
    // Width of the widest line and height of all lines, canvas units.
    vec2 preferredSize();
    // The size the letters are set at in the last layout (fontSize, or less under bestFit).
    float fittedFontSize() const { return laid_ ? fitted_ : fontSize; }
    // Whether the last layout, at the least size bestFit allows, still runs out of its rectangle.
    bool overflows() const { return laid_ && overflows_; }

private:
    void drawGlyphs(UiDrawContext& ctx, const Font& font, const TextLayout& layout, vec2 shift, const Color& color);

    TextLayout layout_;
    // What the layout was made from.
    std::string laidText_;
    const Font* laidFont_ = nullptr;
    TextLayout::Settings laidSettings_;
    bool laidFit_ = false;
    float laidMin_ = 0;
    float fitted_ = 0;
    bool overflows_ = false;
    bool laid_ = false;
    // The letters' size on the screen in the last frames drawn, pixels.
    int steadySize_ = 0;
    int steadyFrames_ = 0;
};

template <>
inline void registerType<Text>() {
    reflectEnum<TextAnchor>(
        "TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                       {"UpperCenter", TextAnchor::UpperCenter},
                       {"UpperRight", TextAnchor::UpperRight},
                       {"MiddleLeft", TextAnchor::MiddleLeft},
                       {"MiddleCenter", TextAnchor::MiddleCenter},
                       {"MiddleRight", TextAnchor::MiddleRight},
                       {"LowerLeft", TextAnchor::LowerLeft},
                       {"LowerCenter", TextAnchor::LowerCenter},
                       {"LowerRight", TextAnchor::LowerRight}});
    reflect<Text>("Text")
        .base<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("fontStyle", &Text::fontStyle)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing)
        .field("shadowColor", &Text::shadowColor)
        .field("shadowOffset", &Text::shadowOffset)
        .field("bestFit", &Text::bestFit)
        .field("minFontSize", &Text::minFontSize);
}

}  // namespace engine
