// Text layout with DejaVu Sans: line breaks, wrapping, alignment, UTF-8 with
// Cyrillic and accented letters, and the text component's use of it.

#include "UiTestScene.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

namespace {

using engine::TextAnchor;
using engine::TextLayout;
using engine::vec2;

// Checks how UTF-8 text becomes placed lines and glyphs, first with the layout class alone and
// then through the text component. In the first part a font, a text and settings go into layout(),
// which leaves lines, glyphs and a size to inspect; no engine is needed. The second part builds
// labels on the test canvas and follows them through fitting, the draw list and the glyph atlas.
// Box widths are mostly derived from measured text, so the wrapping tests do not hard-code the
// font's metrics.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here keeps the test body from running, so a machine without the font
        // reports the load error instead of a string of wrong widths.
        ASSERT_TRUE(font.load(kFont, error)) << error;
    }
    // Lines of text laid out at 20 units per em in a box of the given width.
    std::vector<std::u32string> lines(std::string_view text, float width, bool wrap = true) {
        TextLayout::Settings s;
        s.fontSize = 20;
        s.box = {width, 200};
        s.wrap = wrap;
        // Fills the fixture's shared layout, so a test can look at widths and glyphs after calling
        // lines(). The next call replaces them.
        layout.layout(text, font, s);
        std::vector<std::u32string> out;
        for (size_t i = 0; i < layout.lines().size(); ++i) out.push_back(layout.lineText(i));
        return out;
    }
    // Width of a text on one line.
    float widthOf(std::string_view text) {
        // A layout of its own, so that measuring does not disturb the result lines() left in the
        // shared one.
        TextLayout l;
        TextLayout::Settings s;
        s.fontSize = 20;
        s.wrap = false;
        l.layout(text, font, s);
        return l.size().x;
    }
    std::u32string u32(std::string_view utf8) {
        std::vector<char32_t> cps;
        // Expected texts built here pass through the engine's own decoder. A decoding error could
        // hide on both sides of a comparison, which is why other cases compare with U"" literals.
        engine::decodeUtf8(utf8, cps);
        return {cps.begin(), cps.end()};
    }

    engine::Font font;
    TextLayout layout;
};

struct BreakCase {
    const char* text;
    std::vector<std::u32string> lines;
};

class LineBreaks : public TextLayoutTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(LineBreaks, BreakAtNewlinesCarriageReturnsAndTheirPairs) {
    // With wrapping off, only the break characters in the text can start a new line.
    EXPECT_EQ(lines(GetParam().text, 1000, false), GetParam().lines);
}

// "\r\n" counts as one break but "\n\r" as two, which leaves an empty line between. A break at the
// end opens an empty last line, and an empty text still has one line.
INSTANTIATE_TEST_SUITE_P(Cases, LineBreaks,
                         ::testing::Values(BreakCase{"one", {U"one"}},
                                           BreakCase{"", {U""}},
                                           BreakCase{"a\nb", {U"a", U"b"}},
                                           BreakCase{"a\r\nb", {U"a", U"b"}},
                                           BreakCase{"a\rb", {U"a", U"b"}},
                                           BreakCase{"a\n\nb", {U"a", U"", U"b"}},
                                           BreakCase{"a\r\n\r\nb", {U"a", U"", U"b"}},
                                           BreakCase{"a\n\rb", {U"a", U"", U"b"}},
                                           BreakCase{"a\n", {U"a", U""}},
                                           BreakCase{"\r\n", {U"", U""}}));

TEST_F(TextLayoutTest, WrapsAtSpacesWhenALineWouldPassTheBox) {
    const float full = widthOf("hello world");
    // Half a unit on either side of the measured width pins down where wrapping begins.
    EXPECT_EQ(lines("hello world", full + 0.5f), std::vector<std::u32string>{U"hello world"});
    EXPECT_EQ(lines("hello world", full - 0.5f), (std::vector<std::u32string>{U"hello", U"world"}));
    // Spaces where a line wraps are dropped: they neither count nor start the next line.
    EXPECT_EQ(lines("hello    world", std::max(widthOf("hello"), widthOf("world")) + 1), (std::vector<std::u32string>{U"hello", U"world"}));
    // The stored width leaves out the dropped spaces too. Otherwise right-aligned and centred
    // lines would sit too far left.
    EXPECT_FLOAT_EQ(layout.lines()[0].width, widthOf("hello"));
    // Wrapping off: one line, however narrow the box.
    EXPECT_EQ(lines("hello world", 10, false).size(), 1u);
}

TEST_F(TextLayoutTest, BreaksAWordWiderThanTheBoxBetweenLetters) {
    const float five = widthOf("abcde");
    // The slack of 0.1 absorbs rounding, yet is far too small to let a sixth letter in.
    EXPECT_EQ(lines("abcdefghij", five + 0.1f), (std::vector<std::u32string>{U"abcde", U"fghij"}));
    // A box narrower than any letter still makes progress, a letter a line.
    EXPECT_EQ(lines("abc", 1), (std::vector<std::u32string>{U"a", U"b", U"c"}));
}

TEST_F(TextLayoutTest, WrapsCyrillicAndAccentedTextLikeLatin) {
    const char* russian = "Найди сосиску и беги";
    // Each Cyrillic letter takes two bytes in UTF-8, so a layout that measured or split by bytes
    // would fail here. The extra unit keeps rounding from wrapping the first line early.
    EXPECT_EQ(lines(russian, widthOf("Найди сосиску") + 1),
              (std::vector<std::u32string>{u32("Найди сосиску"), u32("и беги")}));
    const char* german = "Schöne Grüße";
    EXPECT_EQ(lines(german, widthOf("Schöne") + 1), (std::vector<std::u32string>{u32("Schöne"), u32("Grüße")}));
    // Line breaks and wrapping together, with "\r\n" from a Windows-edited table.
    EXPECT_EQ(lines("Très bien\r\nÀ bientôt, ça va", widthOf("À bientôt,") + 1),
              (std::vector<std::u32string>{u32("Très bien"), u32("À bientôt,"), u32("ça va")}));
}

TEST_F(TextLayoutTest, TheFontHasEveryLetterOfTheGamesLanguages) {
    // Asks the font itself, without layout or drawing. A missing letter is reported by its code
    // point in hex, cast to an integer so that it prints as a number.
    for (char32_t c : u32("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
                          "ÄÖÜäöüßàâæçéèêëîïôœùûüÿÀÂÆÇÉÈÊËÎÏÔŒÙÛÜŸìíòóúÌÍÒÓÚ«»–—’"))
        EXPECT_TRUE(font.hasGlyph(c)) << "U+" << std::hex << uint32_t(c);
}

TEST_F(TextLayoutTest, BrokenUtf8ShowsReplacementCharacters) {
    // The literal is in two pieces because "\xFFb" would take the b as another hex digit.
    EXPECT_EQ(lines("a\xFF" "b", 1000), std::vector<std::u32string>{U"a\uFFFDb"});
    // Truncated, overlong and surrogate sequences each become replacements, one per bad byte.
    EXPECT_EQ(lines("\xD0", 1000), std::vector<std::u32string>{U"\uFFFD"});
    EXPECT_EQ(lines("\xC0\xAF", 1000), std::vector<std::u32string>{U"\uFFFD\uFFFD"});
    // Has the form of one three-byte character but encodes a surrogate, so it counts as three bad
    // bytes.
    EXPECT_EQ(lines("\xED\xA0\x80", 1000), std::vector<std::u32string>{U"\uFFFD\uFFFD\uFFFD"});
    std::string round;
    // The characters take two, three and four bytes, so the round trip covers each multi-byte
    // length.
    for (char32_t c : u32("Ж€𝄞")) engine::appendUtf8(round, c);
    EXPECT_EQ(round, "Ж€𝄞");
}

struct AlignCase {
    TextAnchor anchor;
    float xShare;  // where the line sits: 0 left, 0.5 centre, 1 right of the free width
    float yShare;  // where the block sits: 0 bottom, 0.5 middle, 1 top of the free height
};

class Alignment : public TextLayoutTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Alignment, PlacesTheBlockInItsBox) {
    TextLayout::Settings s;
    s.fontSize = 20;
    s.box = {300, 200};
    s.alignment = GetParam().anchor;
    // The two lines differ in width, so the loop below shows that each line is aligned by its own
    // free space and not by the block's.
    layout.layout("Play\nNow", font, s);
    ASSERT_EQ(layout.lines().size(), 2u);
    const float lineHeight = font.lineHeight(20);
    EXPECT_NEAR(layout.size().y, 2 * lineHeight, 1e-3f);
    for (auto& line : layout.lines())
        EXPECT_NEAR(layout.glyphs()[line.first].pen.x, (300 - line.width) * GetParam().xShare, 1e-3f);
    // The block's top edge: the first baseline plus what stands above it in its line.
    const float above = (lineHeight - (font.ascent(20) - font.descent(20))) * 0.5f + font.ascent(20);
    // y grows upwards and descent is negative. Whatever the line height has beyond ascent minus
    // descent is split evenly above and below the letters.
    const float top = layout.lines()[0].baseline + above;
    // For example, a block 50 high in the middle of 200 has its top at 50 + 150 * 0.5 = 125, which
    // is 25 above the box's centre.
    EXPECT_NEAR(top, layout.size().y + (200 - layout.size().y) * GetParam().yShare, 1e-3f);
    EXPECT_NEAR(layout.lines()[0].baseline - layout.lines()[1].baseline, lineHeight, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Alignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 1}, AlignCase{TextAnchor::UpperCenter, 0.5f, 1},
                                           AlignCase{TextAnchor::MiddleRight, 1, 0.5f},
                                           AlignCase{TextAnchor::MiddleCenter, 0.5f, 0.5f},
                                           AlignCase{TextAnchor::LowerLeft, 0, 0}, AlignCase{TextAnchor::LowerRight, 1, 0}));

TEST_F(TextLayoutTest, AMissingFontStillLaysTextOut) {
    engine::Font missing;
    std::string error;
    // The failed load must return false and name the path. The font object stays usable for
    // layout, with estimated letter widths.
    EXPECT_FALSE(missing.load("/nonexistent/font.ttf", error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    TextLayout::Settings s;
    s.fontSize = 20;
    s.box = {25, 100};
    layout.layout("ab cd", missing, s);
    EXPECT_EQ(layout.lines().size(), 2u);  // half an em a letter: "ab" fills 20 of 25 units
}

class TextComponent : public test::UiTest {};

TEST_F(TextComponent, WrapsInItsRectangleAndRelaysOutOnlyOnChange) {
    engine::GameObject* go = rect("Label", {0, 0, 120, 100});
    auto* text = go->addComponent<engine::Text>();
    text->fontSize = 20;
    text->text = "Coins: 100 coins";
    ui->layout();
    // Checked for null with a fatal assertion, because the lines after it dereference the pointer.
    const TextLayout* l = text->currentLayout();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->lines().size(), 2u);
    EXPECT_LE(l->size().x, 120);
    text->text = "Coins: 1";
    // ui->layout() is not called after the text changes, so currentLayout() has to notice the new
    // text by itself.
    EXPECT_EQ(text->currentLayout()->lines().size(), 1u);
    EXPECT_GT(text->preferredSize().x, 0);
}

TEST_F(TextComponent, DrawsSharpGlyphsFromTheAtlasInsideItsRectangle) {
    canvas->scaleFactor = 2;
    engine::GameObject* go = rect("Label", {10, 10, 200, 50});
    auto* text = go->addComponent<engine::Text>();
    text->fontSize = 16;
    text->text = "Жми";
    text->color = engine::Color(1, 0.5f, 0, 1);
    // Read before the first frame, because drawing the label is what puts its letters in the atlas
    // and raises the version.
    const uint64_t versionBefore = ui->glyphAtlas().version();
    frame();
    const engine::UiDrawList& list = ui->drawList();
    ASSERT_EQ(list.commands().size(), 1u);
    const engine::UiDrawCommand& cmd = list.commands()[0];
    EXPECT_EQ(cmd.kind, engine::UiDrawKind::Text);
    EXPECT_EQ(cmd.color, text->color);
    // Three letters, although the string is six bytes long. The assertion is fatal because the
    // code below indexes glyphs by this count.
    ASSERT_EQ(cmd.glyphCount, 3u);
    EXPECT_GT(ui->glyphAtlas().version(), versionBefore);
    // The label's rectangle of 10, 10, 200, 50 in canvas units, doubled by the scale factor into
    // screen pixels.
    const engine::Rect box(20, 20, 400, 100);
    for (uint32_t i = 0; i < cmd.glyphCount; ++i) {
        // Commands share one glyph list, and each owns the run of glyphCount quads starting at
        // firstGlyph.
        const engine::UiGlyphQuad& q = list.glyphs()[cmd.firstGlyph + i];
        // Rasterised at the screen size (32 px), placed on whole pixels, inside the label.
        EXPECT_FLOAT_EQ(q.rect.x, std::round(q.rect.x));
        EXPECT_GE(q.rect.x, box.x);
        EXPECT_LE(q.rect.yMax(), box.yMax());
        EXPECT_GT(q.rect.height, 10);
        EXPECT_LT(q.uvMin.x, q.uvMax.x);
        EXPECT_LT(q.uvMin.y, q.uvMax.y);
    }
    // The letters are in the atlas: some coverage under the first quad.
    const engine::UiGlyphQuad& q = list.glyphs()[cmd.firstGlyph];
    const engine::GlyphAtlas& atlas = ui->glyphAtlas();
    int covered = 0;
    // Texture coordinates run from 0 to 1, so multiplying by the atlas size gives pixel rows and
    // columns. Pixels are stored row by row, and those more than half covered are counted.
    for (int y = int(q.uvMin.y * atlas.height()); y < int(q.uvMax.y * atlas.height()); ++y)
        for (int x = int(q.uvMin.x * atlas.width()); x < int(q.uvMax.x * atlas.width()); ++x)
            covered += atlas.pixels()[size_t(y * atlas.width() + x)] > 128;
    EXPECT_GT(covered, 20);
}

TEST_F(TextComponent, APanelScalingInDrawsLettersPreparedAtLoadAndAddsNoneToTheAtlas) {
    // This local hides the fixture's panel() helper for the rest of the test.
    engine::GameObject* panel = rect("Panel", {0, 0, 400, 100});
    engine::GameObject* go = rect("Label", {10, 10, 380, 80}, panel);
    auto* text = go->addComponent<engine::Text>();
    text->fontSize = 30;
    text->text = "Pots left: 3";
    // Has to come before the count is taken: everything the animation draws must already be in the
    // atlas by then.
    ui->prepareLetters(engine->activeScene());
    const size_t prepared = ui->glyphAtlas().glyphCount();
    // The text shows only nine different visible characters. The digits it does not show yet are
    // needed as well, since the loop counts through them.
    EXPECT_GT(prepared, 9u);  // its letters and the digits, at 30 px
    for (int i = 0; i <= 30; ++i) {
        // Runs from 0 to 1 in 31 frames. The first frame has a scale of zero, which the drawing
        // has to cope with.
        panel->transform().setLocalScale(engine::vec3(float(i) / 30));
        // Goes from 9 down to 0 and round again, so every digit is drawn at several scales.
        text->text = "Pots left: " + std::to_string(9 - i % 10);
        frame();
    }
    // Had a size between or a new digit been rasterised on the way, the count would have grown.
    // The letters prepared at 30 px must serve all the scales.
    EXPECT_EQ(ui->glyphAtlas().glyphCount(), prepared);
    // At rest the letters are those of its own size, drawn on whole pixels.
    frames(12);
    EXPECT_EQ(ui->glyphAtlas().glyphCount(), prepared);
    const engine::UiDrawList& list = ui->drawList();
    // Fatal, since back() on an empty list is undefined.
    ASSERT_FALSE(list.commands().empty());
    const engine::UiGlyphQuad& q = list.glyphs()[list.commands().back().firstGlyph];
    EXPECT_FLOAT_EQ(q.rect.x, std::round(q.rect.x));
}

// The fitted size is checked against a range, as the exact value depends on the font's metrics. An
// upper bound of 21.9 under a wanted size of 22 means that the label must shrink.
struct FitCase {
    const char* text;
    bool wrap;
    float least;        // minFontSize
    float expectAtMost;  // the size it is set at
    float expectAtLeast;
    bool overflows;
};

class BestFit : public test::UiTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(BestFit, ALabelTooLongForItsBoxShrinksDownToItsLeastSize) {
    const FitCase& c = GetParam();
    engine::GameObject* go = rect("Tab", {0, 0, 150, 50});
    auto* text = go->addComponent<engine::Text>();
    text->fontSize = 22;
    text->wrap = c.wrap;
    // The search runs between this and fontSize. bestFit is not set here, so the test depends on
    // its being on by default.
    text->minFontSize = c.least;
    text->text = c.text;
    ui->layout();
    const TextLayout* l = text->currentLayout();
    ASSERT_NE(l, nullptr);
    EXPECT_LE(text->fittedFontSize(), c.expectAtMost);
    EXPECT_GE(text->fittedFontSize(), c.expectAtLeast);
    EXPECT_EQ(text->overflows(), c.overflows);
    if (!c.overflows) {
        // Splitting a word does not count as fitting: the single long word has to shrink to fit
        // whole. The bounds below allow half a unit for rounding.
        EXPECT_FALSE(l->brokeWords());
        EXPECT_LE(l->size().x, 150.5f);
        EXPECT_LE(l->size().y, 50.5f);
    }
}

// In the last case both bounds equal the least size: the fit stops at 18 and reports the overflow
// rather than going smaller.
INSTANTIATE_TEST_SUITE_P(
    Cases, BestFit,
    ::testing::Values(FitCase{"Story", false, 10, 22, 22, false},                  // fits: its own size
                      FitCase{"Глава 2: Город", false, 10, 21.9f, 12, false},     // one line, narrower
                      FitCase{"Свободный режим", true, 10, 21.9f, 10, false},    // two lines, lower
                      FitCase{"Достопримечательности", true, 10, 13, 10, false},  // one word, never broken
                      FitCase{"Таблица лидеров и ещё много слов", false, 18, 18, 18, true}));  // not even at 18

TEST_F(TextComponent, BestFitOffKeepsTheSizeAndLetsTheTextRunOver) {
    engine::GameObject* go = rect("Tab", {0, 0, 60, 30});
    auto* text = go->addComponent<engine::Text>();
    text->fontSize = 22;
    text->wrap = false;
    text->bestFit = false;
    text->text = "Свободный режим";
    ui->layout();
    EXPECT_GT(text->currentLayout()->size().x, 60);
    EXPECT_EQ(text->fittedFontSize(), 22);
    // False although the text is wider than its box. With bestFit off, overflows() does not tell
    // whether the text runs over; compare the layout's size instead.
    EXPECT_FALSE(text->overflows());
}

}  // namespace
