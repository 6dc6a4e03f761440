// The display's scale (pixels per screen point, UiSystem::dpScale): a
// constant-size canvas keeps its physical size on a high-DPI display, a
// canvas that fits the screen is as before, and text is rasterised at the
// size it has on the screen, so it stays sharp.

#include "UiTestScene.h"

#include <cmath>

namespace {

using engine::vec2;
using Mode = engine::CanvasScaleMode;

struct DisplayCase {
    Mode mode;
    float displayScale;
    vec2 screen;
    float expectedScale;  // pixels per canvas unit
};

class DisplayScale : public test::UiTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayScale, TheCanvasKeepsItsPhysicalSize) {
    const DisplayCase& c = GetParam();
    canvas->scaleMode = c.mode;
    canvas->scaleFactor = 1.5f;
    canvas->referenceResolution = {1280, 720};
    ui->setDpScale(c.displayScale);
    engine->input().setScreenSize(c.screen);
    ui->layout();
    EXPECT_NEAR(canvas->screenScale(), c.expectedScale, 1e-5f);
    EXPECT_NEAR(canvas->area().width * canvas->screenScale(), c.screen.x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayScale,
    ::testing::Values(DisplayCase{Mode::ConstantPixelSize, 1, {1280, 720}, 1.5f},
                      DisplayCase{Mode::ConstantPixelSize, 2, {2560, 1440}, 3},
                      DisplayCase{Mode::ConstantPixelSize, 1.25f, {1600, 900}, 1.875f},
                      // Fitting the screen already follows the pixels the window has.
                      DisplayCase{Mode::ScaleWithScreenSize, 1, {1280, 720}, 1},
                      DisplayCase{Mode::ScaleWithScreenSize, 2, {2560, 1440}, 2}));

class DisplayText : public test::UiTest {};

TEST_F(DisplayText, LettersAreDrawnAtTheirSizeOnTheScreen) {
    engine::GameObject* go = rect("Label", {10, 10, 300, 60});
    auto* text = go->addComponent<engine::Text>();
    text->fontSize = 16;
    text->text = "H";
    auto glyphHeight = [&](float displayScale) {
        ui->setDpScale(displayScale);
        // A text whose size on the screen changed draws its letters at their new size once at rest.
        frames(12);
        const engine::UiDrawList& list = ui->drawList();
        EXPECT_EQ(list.commands().size(), 1u);
        if (list.commands().empty()) return 0.0f;
        const engine::UiGlyphQuad& q = list.glyphs()[list.commands()[0].firstGlyph];
        // On whole pixels and one atlas texel per pixel: nothing is stretched.
        EXPECT_FLOAT_EQ(q.rect.x, std::round(q.rect.x));
        const float texels = (q.uvMax.y - q.uvMin.y) * float(ui->glyphAtlas().height());
        EXPECT_NEAR(q.rect.height, texels, 0.01f);
        return q.rect.height;
    };
    const float single = glyphHeight(1);
    const float twice = glyphHeight(2);
    EXPECT_NEAR(twice, 2 * single, 2.0f);
}

}  // namespace
