// What the UI hands the renderer: rounded panels with shadows, sprites,
// fills, drawing order, and the immediate-mode overlay drawn last.

#include "UiTestScene.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Gui.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::UiDrawKind;
using engine::vec2;

// Builds small UI scenes, runs a frame and compares the resulting draw commands with numbers
// worked out by hand. The frame is the step that matters: component changes reach the draw list
// only when one has run, so the tests change fields, call frame() and then read commands() again.
// Commands hold screen pixels with y pointing up, and text commands point into a separate glyph
// array through firstGlyph and glyphCount. The glyph atlas tests at the end need no scene and work
// directly on a font and an atlas.
class DrawTest : public test::UiTest {};

TEST_F(DrawTest, PanelsAreRoundedAndShadowedInScreenPixels) {
    // Two pixels per canvas unit, so lengths double on their way to the command: the panel {10,
    // 20, 100, 50} becomes {20, 40, 200, 100}, the radius 12 becomes 24 and the shadow offset -3
    // becomes -6.
    canvas->scaleFactor = 2;
    auto* image = panel("Panel", {10, 20, 100, 50})->getComponent<engine::UiImage>();
    image->color = Color(1, 0.8f, 0.2f, 1);
    image->cornerRadius = 12;
    image->shadowColor = Color(0, 0, 0, 0.5f);
    image->shadowOffset = {0, -3};
    image->shadowBlur = 6;
    image->outlineWidth = 2;
    image->outlineColor = Color::white();
    frame();
    const auto& cmds = ui->drawList().commands();
    ASSERT_EQ(cmds.size(), 1u);
    const engine::UiDrawCommand& c = cmds[0];
    EXPECT_EQ(c.kind, UiDrawKind::RoundedRect);
    EXPECT_EQ(c.rect, Rect(20, 40, 200, 100));
    EXPECT_EQ(c.color, image->color);
    EXPECT_FLOAT_EQ(c.radius, 24);
    EXPECT_EQ(c.shadow.offset, vec2(0, -6));
    EXPECT_FLOAT_EQ(c.shadow.blur, 12);
    EXPECT_EQ(c.shadow.color, image->shadowColor);
    EXPECT_FLOAT_EQ(c.outline.width, 4);
    EXPECT_FALSE(c.clipped);
    // The radius never passes half the shorter side (a pill, not a blob).
    image->cornerRadius = 500;
    // Still 24, because no frame has run since the radius was changed. After the next one, 500
    // units would be 1000 pixels, which is cut to half of the panel's 100 pixel height.
    EXPECT_FLOAT_EQ(ui->drawList().commands()[0].radius, 24);
    frame();
    EXPECT_FLOAT_EQ(ui->drawList().commands()[0].radius, 50);
}

TEST_F(DrawTest, SpritesShowTheirPartOfTheAtlasWithFillAndMirroring) {
    auto picture = std::make_shared<engine::Image>();
    picture->width = 256;
    picture->height = 128;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = picture;
    // The sprite starts a quarter of the way into the 256 x 128 picture on both axes and covers a
    // quarter of it, so its texture coordinates run from 0.25 to 0.5.
    sprite->x = 64;
    sprite->y = 32;
    sprite->width = 64;
    sprite->height = 32;
    engine::GameObject* go = panel("Bar", {100, 100, 200, 100});
    auto* image = go->getComponent<engine::UiImage>();
    image->sprite = sprite;
    image->fillAmount = 0.25f;
    frame();
    engine::UiDrawCommand c = ui->drawList().commands().at(0);
    EXPECT_EQ(c.kind, UiDrawKind::Image);
    EXPECT_EQ(c.texture, picture);
    EXPECT_EQ(c.uvMin, vec2(0.25f, 0.25f));
    EXPECT_EQ(c.uvMax, vec2(0.5f, 0.5f));
    // The command keeps the whole rectangle and the fill apart; the visible part is derived. A
    // quarter of 200 pixels is 50, and a quarter of the sprite's 0.25 wide texture range ends at
    // 0.25 + 0.0625 = 0.3125.
    EXPECT_FLOAT_EQ(c.fill, 0.25f);
    EXPECT_EQ(c.visibleRect(), Rect(100, 100, 50, 100));
    EXPECT_FLOAT_EQ(c.visibleUvMax().x, 0.3125f);
    // preserveAspect letterboxes the 2:1 sprite in a square.
    image->preserveAspect = true;
    // In a 100 x 100 square the 2:1 sprite is 100 x 50, which leaves 25 pixels free above and
    // below, hence y = 125.
    go->getComponent<engine::RectTransform>()->sizeDelta = {100, 100};
    frame();
    EXPECT_EQ(ui->drawList().commands().at(0).rect, Rect(100, 125, 100, 50));
    // Mirrored: the picture is flipped, not just moved.
    go->transform().setLocalScale({-1, 1, 1});
    frame();
    c = ui->drawList().commands().at(0);
    EXPECT_GT(c.uvMin.x, c.uvMax.x);
}

TEST_F(DrawTest, ElementsDrawInHierarchyOrderAndCanvasesBySortOrder) {
    engine::GameObject* back = panel("Back", {0, 0, 100, 100});
    panel("Child", {10, 10, 10, 10}, back);
    panel("Front", {50, 50, 100, 100});
    panel("Hidden", {0, 0, 10, 10})->setActive(false);
    engine::GameObject* top = make("Top");
    auto* c = top->addComponent<engine::Canvas>();
    c->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    c->sortOrder = 1;
    panel("Toast", {300, 300, 10, 10}, top);
    // Changed after the canvas has its child, so the order has to be taken from the value at the
    // time of the frame.
    c->sortOrder = -1;  // now below the first canvas
    frame();
    std::vector<float> xs;
    for (auto& cmd : ui->drawList().commands()) xs.push_back(cmd.rect.x);
    // The x positions identify the panels: Toast (300) from the lower canvas, then Back (0), its
    // Child (10) and Front (50). A parent comes before its children, and the inactive panel would
    // have shown up as a second 0.
    EXPECT_EQ(xs, (std::vector<float>{300, 0, 10, 50}));
    // A transparent image draws nothing.
    back->getComponent<engine::UiImage>()->color.a = 0;
    frame();
    // Toast, Child and Front remain: a transparent parent drops its own command but not those of
    // its children.
    EXPECT_EQ(ui->drawList().commands().size(), 3u);
}

// Draws the frame-rate box the way a debug overlay does.
class Overlay : public engine::Component {
public:
    // The colour is state on the Gui that applies to the calls after it, so it is set back to
    // white before the label; otherwise the text would be half-transparent black too. Rectangles
    // here count y downwards from the top of the screen.
    void onGui(engine::Gui& gui) override {
        gui.color = Color(0, 0, 0, 0.5f);
        gui.box({10, 10, 100, 40});
        gui.color = Color::white();
        engine::GuiStyle style;
        style.fontSize = 20;
        gui.label({15, 15, 90, 25}, "FPS: 63", style);
    }
};

TEST_F(DrawTest, TheOverlayBoxAndLabelDrawLastFromTheTopLeft) {
    panel("Panel", {0, 0, 800, 600});
    engine::GameObject* go = make("FPS");
    go->addComponent<Overlay>();
    frame();
    const engine::UiDrawList& list = ui->drawList();
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[0].rect, Rect(0, 0, 800, 600));
    const engine::UiDrawCommand& box = list.commands()[1];
    EXPECT_EQ(box.kind, UiDrawKind::RoundedRect);
    EXPECT_EQ(box.rect, Rect(10, 550, 100, 40));  // 10 px from the top of a 600 px screen
    EXPECT_EQ(box.color.r, 0);
    // The box has an opacity of 0.72 of its own, which is multiplied by the alpha of gui.color.
    EXPECT_FLOAT_EQ(box.color.a, 0.72f * 0.5f);
    const engine::UiDrawCommand& label = list.commands()[2];
    EXPECT_EQ(label.kind, UiDrawKind::Text);
    EXPECT_EQ(label.color, Color::white());
    EXPECT_EQ(label.glyphCount, 6u);  // "FPS:63", the space draws nothing
    // The label's rectangle turned to y up: 600 - 15 - 25 = 560.
    const Rect area(15, 560, 90, 25);
    for (uint32_t i = 0; i < label.glyphCount; ++i) {
        const Rect g = list.glyphs()[label.firstGlyph + i].rect;
        EXPECT_GE(g.x, area.x);
        EXPECT_LE(g.xMax(), area.xMax());
        EXPECT_LE(g.yMax(), area.yMax() + 0.5f);
        EXPECT_GT(g.y, area.y - 8);  // no deeper than a descender
    }
    // Only active components draw: the overlay goes with its object.
    go->setActive(false);
    frame();
    EXPECT_EQ(ui->drawList().commands().size(), 1u);
}

TEST(GlyphAtlasTest, GrowsWhenFullAndKeepsGlyphsApart) {
    engine::Font font;
    std::string error;
    ASSERT_TRUE(font.load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error)) << error;
    // Deliberately too small for the letters below at size 24, so the atlas must grow while they
    // are being added.
    engine::GlyphAtlas atlas(64, 64);
    std::vector<engine::GlyphAtlas::Glyph> placed;
    const uint64_t generation = atlas.generation();
    for (char32_t c : std::u32string(U"ABCDEFGHIJKLMNOPQRSTUVWXYZЖЩЯ")) placed.push_back(atlas.glyph(font, 24, c));
    EXPECT_GT(atlas.height(), 64);
    // Growing must not change the generation: the glyphs collected before it are still compared by
    // their positions below.
    EXPECT_EQ(atlas.generation(), generation);
    EXPECT_EQ(atlas.pixels().size(), size_t(atlas.width() * atlas.height()));
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const auto& a = placed[i];
            const auto& b = placed[j];
            // Two rectangles are apart if one ends where the other starts, or earlier, on at least
            // one axis. Touching edges are allowed.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << i << " overlaps " << j;
        }
    // Asking again finds the same glyph without drawing anything.
    const uint64_t version = atlas.version();
    EXPECT_EQ(atlas.glyph(font, 24, U'A').x, placed[0].x);
    EXPECT_EQ(atlas.version(), version);
    // A space has an advance and no bitmap.
    EXPECT_EQ(atlas.glyph(font, 24, U' ').width, 0);
    EXPECT_GT(atlas.glyph(font, 24, U' ').advance, 0);
}

// A is held at sizes 20 and 40, B only at 20. A wanted at 21 gives 40, the next size up; A wanted
// at 90 has nothing above it and falls back to 40; B wanted at 30 falls back to 20; C is held
// nowhere and gives null.
TEST(GlyphAtlasTest, NearestGivesTheSizeHeldJustAboveElseTheLargestBelow) {
    engine::Font font;
    std::string error;
    ASSERT_TRUE(font.load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", error)) << error;
    engine::GlyphAtlas atlas;
    atlas.prepare(font, 20, {U'A', U'B'});
    atlas.prepare(font, 40, {U'A'});
    const size_t glyphs = atlas.glyphCount();
    struct Case {
        char32_t codepoint;
        int wanted, held;  // held 0: none at any size
    };
    for (const Case& c : {Case{U'A', 5, 20}, Case{U'A', 20, 20}, Case{U'A', 21, 40}, Case{U'A', 90, 40}, Case{U'B', 30, 20},
                          Case{U'C', 20, 0}}) {
        // Starts at a size no case expects, so a lookup that finds a glyph without reporting its
        // size fails.
        int size = -1;
        const engine::GlyphAtlas::Glyph* g = atlas.nearest(font, c.wanted, c.codepoint, size);
        EXPECT_EQ(g != nullptr, c.held != 0) << c.wanted;
        if (g) {
            EXPECT_EQ(size, c.held) << c.wanted;
        }
    }
    EXPECT_EQ(atlas.glyphCount(), glyphs);  // nothing rasterised
}

}  // namespace
