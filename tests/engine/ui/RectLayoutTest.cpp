// Rectangle layout: anchors, pivot, anchored position, size and scale;
// the canvas scaler and the safe area.

#include "UiTestScene.h"
#include "engine/ui/PortraitRect.h"

namespace {

using engine::Rect;
using engine::vec2;
using engine::vec3;

// Places rectangles on a canvas, lays them out and compares the screen rectangles with ones worked
// out by hand, in pixels with y up from the bottom left. Data flows one way: the screen, safe area
// and banner bands give the canvas its area and scale, and the canvas then gives the rectangles
// their places. Results are stored by the layout, so a changed field shows only after ui->layout()
// or a refresh() of that rectangle. The tests therefore set their inputs first, lay out, and read
// last. Hit testing and the list of layout faults are checked against the same rectangles.
struct LayoutCase {
    const char* name;
    vec2 anchorMin, anchorMax, pivot, position, size;
    vec3 scale;
    Rect expected;  // screen pixels inside an 800 x 600 canvas at one pixel per unit
};

// Runs the placement test once per LayoutCase, on a fresh scene every time, so no case sees
// another's rectangles.
class RectLayout : public test::UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// The size is the anchors' span of the parent plus sizeDelta. The pivot sits at its own fraction
// of that span, moved by the position, and the scale acts around it. StretchedWithMargin: 800 - 20
// = 780 wide with its pivot at 400, so the left edge is at 400 - 390 = 10.
TEST_P(RectLayout, PlacesTheRectangleInItsParent) {
    const LayoutCase& c = GetParam();
    engine::GameObject* go = make("Element", &canvasObject->transform());
    auto* rt = go->addComponent<engine::RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.position;
    rt->sizeDelta = c.size;
    go->transform().setLocalScale(c.scale);
    ui->layout();
    const Rect r = rt->screenRect();
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
    // Laying out one rectangle on its own gives the same place.
    rt->refresh();
    EXPECT_EQ(rt->screenRect(), r);
}

// MirroredArrow has its pivot on its left edge at x = 400; the scale of -1 turns it to the left,
// and the result is still a rectangle of positive width, 300 to 400. SlidPanelBelowScreen hangs
// from its top edge at y = -450, so its bottom is at -750. GoogleTest builds test names from the
// case names, which must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        LayoutCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {1, 1, 1}, {350, 275, 100, 50}},
        LayoutCase{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {1, 1, 1}, {10, 20, 100, 50}},
        LayoutCase{"TopRightCornerInset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1, 1}, {690, 540, 100, 50}},
        LayoutCase{"StretchedWithMargin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {1, 1, 1}, {10, 10, 780, 580}},
        LayoutCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {1, 1, 1}, {0, 520, 800, 80}},
        LayoutCase{"PivotOffCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50}, {1, 1, 1}, {300, 300, 100, 50}},
        LayoutCase{"ScaledAboutPivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {2, 2, 1}, {300, 250, 200, 100}},
        LayoutCase{"ScaledAboutCornerPivot", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50}, {0.5f, 0.5f, 1}, {10, 10, 50, 25}},
        LayoutCase{"FlattenedPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {1, 0, 1}, {350, 300, 100, 0}},
        LayoutCase{"MirroredArrow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {100, 50}, {-1, 1, 1}, {300, 275, 100, 50}},
        LayoutCase{"SlidPanelBelowScreen", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, -450}, {400, 300}, {1, 1, 1}, {200, -750, 400, 300}}),
    [](const auto& info) { return std::string(info.param.name); });

class Layout : public test::UiTest {};

TEST_F(Layout, ChildrenScaleWithTheirParentAboutItsPivot) {
    // A panel scaled to half about its centre shrinks its children towards that centre.
    engine::GameObject* parent = rect("Panel", {200, 100, 400, 400});
    // Pivot and position change together: the centre of {200, 100, 400, 400} is (400, 300), so the
    // unscaled panel stays where it was and only the point it shrinks about moves.
    parent->getComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    parent->getComponent<engine::RectTransform>()->anchoredPosition = {400, 300};
    parent->transform().setLocalScale({0.5f, 0.5f, 1});
    engine::GameObject* child = rect("Child", {0, 0, 100, 100}, parent);
    auto* stretched = make("Fill", &parent->transform())->addComponent<engine::RectTransform>();
    stretched->stretch();
    ui->layout();
    // Half of 400 is 200, centred on (400, 300). The child's corner lies on the panel's corner and
    // its 100 units become 50 pixels; the stretched one covers the shrunken panel exactly.
    EXPECT_EQ(parent->getComponent<engine::RectTransform>()->screenRect(), Rect(300, 200, 200, 200));
    EXPECT_EQ(child->getComponent<engine::RectTransform>()->screenRect(), Rect(300, 200, 50, 50));
    EXPECT_EQ(stretched->screenRect(), Rect(300, 200, 200, 200));
}

TEST_F(Layout, MovingAnElementShowsAfterTheNextLayoutOrARefresh) {
    engine::GameObject* go = rect("Panel", {0, 0, 100, 100});
    auto* rt = go->getComponent<engine::RectTransform>();
    ui->layout();
    rt->setAnchoredPositionY(360);
    // The screen rectangle is the stored result of the last layout, so code that moves an element
    // and reads its place in the same frame must call refresh() first.
    EXPECT_FLOAT_EQ(rt->screenRect().y, 0);
    rt->refresh();
    EXPECT_FLOAT_EQ(rt->screenRect().y, 360);
}

TEST_F(Layout, InactiveElementsAreNotLaidOutAndNotHit) {
    engine::GameObject* go = panel("Panel", {0, 0, 100, 100});
    ui->layout();
    EXPECT_EQ(ui->raycastUi({50, 50}), go);
    go->setActive(false);
    // No layout runs in between, so the hit test itself must leave out inactive objects rather
    // than rely on their rectangles being gone.
    EXPECT_EQ(ui->raycastUi({50, 50}), nullptr);
}

// Edges count as inside, so without a rule for empty sizes a rectangle folded to no width at x =
// 400 would still hold every point on that line.
TEST(Rect, EdgesAreInsideAndAFlatRectangleHoldsNothing) {
    struct Case {
        Rect r;
        vec2 p;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 100, 50}, {50, 25}, true},   {{0, 0, 100, 50}, {100, 50}, true},
        {{0, 0, 100, 50}, {0, 0}, true},     {{0, 0, 100, 50}, {100.5f, 25}, false},
        {{400, 0, 0, 600}, {400, 300}, false},  // folded to no width, on the screen's middle column
        {{0, 300, 800, 0}, {400, 300}, false},  // flattened to no height
        {{10, 10, 0, 0}, {10, 10}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.r.contains(c.p), c.inside) << c.r.x << "," << c.r.y << " " << c.r.width << "x" << c.r.height
                                               << " at " << c.p.x << "," << c.p.y;
}

TEST_F(Layout, APanelFoldedFlatTakesNoPress) {
    engine::GameObject* go = panel("Panel", {400, 0, 0, 600});
    ui->layout();
    EXPECT_EQ(ui->raycastUi({400, 300}), nullptr);
    // Widened to 10 pixels from the same left edge, the panel is hit at x = 400, which shows that
    // only its missing width kept the press away before.
    go->getComponent<engine::RectTransform>()->sizeDelta = {10, 600};
    ui->layout();
    EXPECT_EQ(ui->raycastUi({400, 300}), go);
}

// The match value goes from 0, follow the width, to 1, follow the height.
struct ScalerCase {
    engine::CanvasScaleMode mode;
    vec2 reference;
    float match;
    vec2 screen;
    float expectedScale;
};

class CanvasScaler : public test::UiTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(CanvasScaler, ScalesCanvasUnitsToThePixelsOfTheScreen) {
    const ScalerCase& c = GetParam();
    canvas->scaleMode = c.mode;
    // Set for every case, but only ConstantPixelSize uses it: the modes that fit the screen still
    // expect 1 at the reference size.
    canvas->scaleFactor = 2;
    canvas->referenceResolution = c.reference;
    canvas->matchWidthOrHeight = c.match;
    engine->input().setScreenSize(c.screen);
    ui->layout();
    EXPECT_NEAR(canvas->screenScale(), c.expectedScale, 1e-5f);
    // The canvas covers the screen, in canvas units.
    EXPECT_NEAR(canvas->area().width * canvas->screenScale(), c.screen.x, 1e-3f);
    EXPECT_NEAR(canvas->area().height * canvas->screenScale(), c.screen.y, 1e-3f);
}

using Mode = engine::CanvasScaleMode;
// At 2560 x 720 the width ratio is 2 and the height ratio 1. A match of 0.5 averages their
// logarithms, which gives the square root of 2 * 1, about 1.414. Expand takes the smaller ratio:
// 900 x 600 gives 900 / 1280 = 0.703125, as 600 / 720 is larger.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScaler,
    ::testing::Values(ScalerCase{Mode::ScaleWithScreenSize, {1280, 720}, 0.5f, {1280, 720}, 1},
                      ScalerCase{Mode::ScaleWithScreenSize, {1280, 720}, 0.5f, {2560, 1440}, 2},
                      ScalerCase{Mode::ScaleWithScreenSize, {1280, 720}, 0.5f, {1920, 1080}, 1.5f},
                      // A phone held sideways: twice as wide, as high; half-way match blends the logarithms.
                      ScalerCase{Mode::ScaleWithScreenSize, {1280, 720}, 0.5f, {2560, 720}, 1.41421356f},
                      ScalerCase{Mode::ScaleWithScreenSize, {1280, 720}, 0, {2560, 720}, 2},
                      ScalerCase{Mode::ScaleWithScreenSize, {1280, 720}, 1, {2560, 720}, 1},
                      ScalerCase{Mode::ConstantPixelSize, {1280, 720}, 0.5f, {2560, 1440}, 2},
                      // Expand fits the whole reference: by the height on a wide screen, by the width on a tall one.
                      ScalerCase{Mode::Expand, {1280, 720}, 0.5f, {1280, 720}, 1},
                      ScalerCase{Mode::Expand, {1280, 720}, 0.5f, {2560, 1440}, 2},
                      ScalerCase{Mode::Expand, {1280, 720}, 0.5f, {2560, 720}, 1},
                      ScalerCase{Mode::Expand, {1280, 720}, 0.5f, {900, 600}, 0.703125f},
                      ScalerCase{Mode::Expand, {1280, 720}, 0.5f, {720, 1280}, 0.5625f}));

TEST_F(Layout, ExpandKeepsTheReferenceInsideTheCanvasAtEveryShape) {
    canvas->scaleMode = engine::CanvasScaleMode::Expand;
    canvas->referenceResolution = {1280, 720};
    for (vec2 screen : {vec2(1280, 720), vec2(900, 600), vec2(720, 1280), vec2(2560, 1440), vec2(3440, 1440)}) {
        engine->input().setScreenSize(screen);
        ui->layout();
        EXPECT_GE(canvas->area().width, 1280 - 1e-3f) << screen.x << " x " << screen.y;
        EXPECT_GE(canvas->area().height, 720 - 1e-3f) << screen.x << " x " << screen.y;
        // One side fits exactly and the other has room to spare. At 3440 x 1440 the scale is 2, so
        // the canvas is 1720 x 720 units.
        EXPECT_NEAR(std::min(canvas->area().width - 1280, canvas->area().height - 720), 0, 1e-3f);
    }
}

TEST_F(Layout, AnUprightWindowUsesThePortraitDesignAndThePortraitPlaces) {
    canvas->scaleMode = engine::CanvasScaleMode::Expand;
    canvas->referenceResolution = {1280, 720};
    canvas->portraitResolution = {720, 1280};
    engine::GameObject* row = rect("Row", {40, 20, 1200, 80});
    auto* rt = row->getComponent<engine::RectTransform>();
    // Holds a second set of placement values, used while the canvas is upright; the
    // RectTransform's own values serve the landscape shape.
    auto* upright = row->addComponent<engine::PortraitRect>();
    upright->anchorMin = upright->anchorMax = upright->pivot = {0, 0};
    upright->anchoredPosition = {20, 20};
    upright->sizeDelta = {680, 160};

    engine->input().setScreenSize({1280, 720});
    ui->layout();
    EXPECT_FALSE(canvas->upright());
    EXPECT_EQ(rt->screenRect(), Rect(40, 20, 1200, 80));

    engine->input().setScreenSize({720, 1280});
    ui->layout();
    EXPECT_TRUE(canvas->upright());
    EXPECT_FLOAT_EQ(canvas->screenScale(), 1);  // not 0.5625, as the landscape design would be
    EXPECT_EQ(rt->screenRect(), Rect(20, 20, 680, 160));

    // Turned back, the rectangle has its own place again.
    engine->input().setScreenSize({1280, 720});
    ui->layout();
    EXPECT_EQ(rt->screenRect(), Rect(40, 20, 1200, 80));
    // The rectangle's own fields must be back as well, not just its place on the screen, or later
    // changes would start from the portrait size.
    EXPECT_EQ(rt->sizeDelta, vec2(1200, 80));
}

TEST_F(Layout, CanvasesLayThemselvesOutClearOfTheBanners) {
    canvas->scaleMode = engine::CanvasScaleMode::Expand;
    canvas->referenceResolution = {1280, 720};
    engine->input().setScreenSize({1280, 720});
    engine::GameObject* foot = rect("Foot", {0, 0, 100, 50});
    auto* rt = foot->getComponent<engine::RectTransform>();
    ui->setBannerBands(86, 0);
    ui->layout();
    // The first band is taken from the bottom: 720 - 86 = 634 pixels are left, starting at y = 86.
    // The scale drops to 634 / 720, about 0.88, so the canvas is still 720 units high.
    EXPECT_EQ(ui->clearArea(), Rect(0, 86, 1280, 634));
    EXPECT_EQ(canvas->screenArea().y, 86);
    EXPECT_NEAR(canvas->area().height, 720, 1e-3f);  // the reference still fits, a little smaller
    EXPECT_NEAR(rt->screenRect().y, 86, 1e-3f);
    // The banners' own canvas keeps to the safe area.
    canvas->clearOfBanners = false;
    ui->layout();
    EXPECT_EQ(canvas->screenArea(), Rect(0, 0, 1280, 720));
    // A band as tall as the screen leaves the canvas more than half of it.
    canvas->clearOfBanners = true;
    ui->setBannerBands(700, 700);
    // Read without a layout in between. The two bands together exceed the 720 pixel screen, yet a
    // tenth of its height, 72, stays clear.
    EXPECT_NEAR(ui->clearArea().height, 72, 1e-3f);
}

TEST_F(Layout, LayoutFaultsNameWhatLiesOffTheScreenOrUnderABanner) {
    int clicks = 0;
    button("Inside", {100, 200, 200, 80}, &clicks);
    button("OffRight", {750, 300, 100, 80}, &clicks);
    ui->setBannerBands(60, 0);
    // Over the band the rectangle spans y -30 to 20 and leaves the screen at the bottom. Once the
    // canvas starts at 60 it spans 30 to 80, which is on the screen but partly under the 60 pixel
    // band.
    engine::GameObject* low = rect("Low", {300, -30, 200, 50});  // the canvas starts above the band
    low->addComponent<engine::Button>();
    low->addComponent<engine::UiImage>();
    canvas->useSafeArea = false;  // lays itself out over the band
    // No layout is asked for first, so the list has to take in the changed canvas setting by
    // itself.
    std::vector<std::string> faults = ui->layoutFaults();
    // Asserted, not just expected, because the lines below index both entries. OffRight reaches x
    // = 850 on a screen 800 wide.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("OffRight"), std::string::npos);
    EXPECT_NE(faults[0].find("off the screen"), std::string::npos);
    EXPECT_NE(faults[1].find("Low"), std::string::npos);
    EXPECT_NE(faults[1].find("off the screen"), std::string::npos);
    // Inside the area clear of the band it is on the screen, but under the banner.
    canvas->useSafeArea = true;
    faults = ui->layoutFaults();
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[1].find("Low"), std::string::npos);
    EXPECT_NE(faults[1].find("under the banner"), std::string::npos);
    EXPECT_NE(faults[0].find("OffRight"), std::string::npos);
}

TEST_F(Layout, TheCanvasKeepsToTheSafeArea) {
    engine::GameObject* corner = rect("Corner", {0, 0, 100, 100});
    auto* rt = corner->getComponent<engine::RectTransform>();
    ui->setSafeArea(Rect(40, 20, 700, 560));
    ui->layout();
    EXPECT_EQ(rt->screenRect(), Rect(40, 20, 100, 100));
    EXPECT_EQ(canvas->screenArea(), Rect(40, 20, 700, 560));

    // Without the safe area the canvas starts at the screen's own corner, so the same element
    // moves from (40, 20) to (0, 0).
    canvas->useSafeArea = false;
    ui->layout();
    EXPECT_EQ(rt->screenRect(), Rect(0, 0, 100, 100));

    // A safe area reaching past the screen is cut to it.
    canvas->useSafeArea = true;
    ui->setSafeArea(Rect(-50, 0, 2000, 600));
    EXPECT_EQ(ui->safeArea(), Rect(0, 0, 800, 600));
}

// A density-independent pixel is one pixel at 160 dpi, so 320 dpi gives a scale of 2: 822 / 2 =
// 411 and 50 * 2 = 100.
TEST_F(Layout, DensityIndependentPixels) {
    ui->setDpi(320);
    EXPECT_FLOAT_EQ(ui->pixelsToDp(822), 411);
    EXPECT_FLOAT_EQ(ui->dpToPixels(50), 100);
    EXPECT_FLOAT_EQ(ui->dpScale(), 2);
}

}  // namespace
