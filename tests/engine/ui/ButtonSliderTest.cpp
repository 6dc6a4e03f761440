// Buttons and sliders: which element a pointer hits, and the events they raise.

#include "UiTestScene.h"
#include "engine/ui/Slider.h"

namespace {

using engine::Rect;
using engine::vec2;

// Drives buttons and sliders with mouse and touch events and checks who is hit, what is raised and
// what is drawn. Events are queued by the fixture's helpers and take effect when a frame runs, so
// most tests push, run a frame and then compare counters. The button fixture puts a label over its
// button, so a pointer there meets the child first and the click has to find its way to the
// button. The slider fixture records the values its event reports, so a missing or extra event
// shows up as well as a wrong value.
class ButtonTest : public test::UiTest {
protected:
    ButtonTest() {
        b = button("Play", {100, 100, 200, 80}, &clicks);
        counter = b->gameObject()->addComponent<test::TapCounter>();
        // A label on the button, catching pointers like the button's own image.
        engine::GameObject* label = rect("Label", {0, 0, 200, 80}, b->gameObject());
        label->addComponent<engine::Text>()->text = "Play";
    }
    engine::Button* b = nullptr;
    test::TapCounter* counter = nullptr;
    int clicks = 0;
};

// Where the pointer goes down and comes up, in pixels; the button covers 100 to 300 by 100 to 180.
struct PressCase {
    const char* name;
    vec2 press, release;
    int clicks;
};

class ButtonPresses : public ButtonTest, public ::testing::WithParamInterface<PressCase> {};

// Press, move and release get a frame each, so the button sees the pointer at both places. Both
// ends over the button are not enough: the "Edge" row travels 200 by 80 pixels and is no longer a
// tap, while a slide of 5 pixels still is.
TEST_P(ButtonPresses, ClickOnlyWhenPressedAndReleasedOverTheButton) {
    const PressCase& c = GetParam();
    mouseDown(c.press);
    frame();
    mouseMove(c.release);
    frame();
    mouseUp(c.release);
    frame();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(counter->taps, c.clicks);  // a click is a tap on the button's object
    EXPECT_FALSE(b->held());
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonPresses,
                         ::testing::Values(PressCase{"Centre", {200, 140}, {200, 140}, 1},
                                           PressCase{"OnTheLabel", {150, 120}, {152, 121}, 1},
                                           PressCase{"Edge", {100, 100}, {300, 180}, 0},  // moved past the threshold
                                           PressCase{"ReleasedOutside", {200, 140}, {500, 140}, 0},
                                           PressCase{"PressedOutside", {50, 50}, {200, 140}, 0},
                                           PressCase{"SlidOffAndBack", {200, 140}, {205, 140}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, APressAndReleaseBetweenTwoFramesClicksOnce) {
    mouseDown({200, 140});
    mouseUp({200, 140});
    frame();
    EXPECT_EQ(clicks, 1);
    // A second frame without new events must not repeat the click.
    frame();
    EXPECT_EQ(clicks, 1);
    // The same with a touch that begins and ends within one frame.
    touchDown(4, {200, 140});
    touchUp(4, {200, 140});
    frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ANotInteractableButtonIgnoresClicksButStillBlocksWhatIsBelow) {
    b->interactable = false;
    clickAt({200, 140});
    EXPECT_EQ(clicks, 0);
    // The label is the button's first child and lies on top, so it is what the ray meets even
    // while the button ignores clicks.
    EXPECT_EQ(ui->raycastUi({200, 140}), b->gameObject()->transform().child(0)->gameObject());
    // A press from code obeys interactable in the same way as a pointer.
    b->press();
    EXPECT_EQ(clicks, 0);
    b->interactable = true;
    b->press();
    EXPECT_EQ(clicks, 1);
}

// The popup starts at x 200, so a click at 250 meets it and one at 150 still reaches the button.
TEST_F(ButtonTest, TheTopmostElementTakesThePointer) {
    // A later sibling covers the button's right half.
    engine::GameObject* cover = panel("Popup", {200, 0, 600, 600});
    clickAt({250, 140});
    EXPECT_EQ(clicks, 0);
    clickAt({150, 140});
    EXPECT_EQ(clicks, 1);
    // A cover that catches no pointers lets them through.
    cover->getComponent<engine::UiImage>()->raycastTarget = false;
    clickAt({250, 140});
    EXPECT_EQ(clicks, 2);
    // So does an inactive one.
    cover->getComponent<engine::UiImage>()->raycastTarget = true;
    cover->setActive(false);
    clickAt({250, 140});
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, CanvasesWithHigherSortOrdersAreOnTop) {
    engine::GameObject* over = make("Overlay");
    auto* c = over->addComponent<engine::Canvas>();
    // Without scaling, the panel's 800 x 600 units are pixels and cover the point clicked below.
    c->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
    c->sortOrder = 5;
    panel("Dim", {0, 0, 800, 600}, over);
    clickAt({200, 140});
    EXPECT_EQ(clicks, 0);
    // The order is read again for the next click: below the fixture's canvas, the same panel no
    // longer takes the pointer.
    c->sortOrder = -1;
    clickAt({200, 140});
    EXPECT_EQ(clicks, 1);
}

// Each finger is followed by its own id: lifting the second clicks its button and leaves the first
// one held.
TEST_F(ButtonTest, TwoFingersPressTwoButtonsAtOnce) {
    int otherClicks = 0;
    button("Paw", {500, 100, 100, 100}, &otherClicks);
    touchDown(1, {200, 140});
    touchDown(2, {550, 150});
    frame();
    EXPECT_TRUE(b->held());
    touchUp(2, {550, 150});
    frame();
    EXPECT_EQ(otherClicks, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(b->held());
    touchUp(1, {200, 140});
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenersMayCloseThePanelTheyAreOn) {
    // The listener hides the very object whose event is running, so the button must cope with
    // becoming inactive in the middle of its click. The second click then finds nothing to hit.
    b->onClick.addListener([this] { b->gameObject()->setActive(false); });
    clickAt({200, 140});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    clickAt({200, 140});
    EXPECT_EQ(clicks, 1);
}

// The counting listener of the fixture still runs, and the exception ends as a single logged error
// instead of leaving the frame.
TEST_F(ButtonTest, AThrowingListenerIsLoggedAndTheFrameGoesOn) {
    b->onClick.addListener([] { throw std::runtime_error("boom"); });
    clickAt({200, 140});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(logs->count(engine::LogLevel::Error), 1u);
}

TEST_F(ButtonTest, TheHeldLookTintsAndShrinksTheButtonWhileDrawn) {
    auto* image = b->gameObject()->getComponent<engine::UiImage>();
    mouseDown({200, 140});
    frames(10);  // longer than the fade
    EXPECT_FLOAT_EQ(b->pressAmount(), 1);
    EXPECT_EQ(image->drawnColor(), b->pressedColor);
    const engine::UiDrawList& list = ui->drawList();
    ASSERT_FALSE(list.commands().empty());
    // The image shrinks about the button's centre; the hit area does not.
    const Rect drawn = list.commands()[0].rect;
    EXPECT_NEAR(drawn.width, 200 * b->pressScale, 1e-3f);
    EXPECT_NEAR(drawn.center().x, 200, 1e-3f);
    EXPECT_NEAR(drawn.center().y, 140, 1e-3f);
    // The hit area keeps its full size; if it shrank too, a finger near the edge would fall off
    // the button it is pressing.
    EXPECT_EQ(b->gameObject()->getComponent<engine::RectTransform>()->screenRect(), Rect(100, 100, 200, 80));
    mouseUp({200, 140});
    frames(10);
    EXPECT_FLOAT_EQ(b->pressAmount(), 0);
    EXPECT_EQ(image->drawnColor(), engine::Color::white());
    // Disabled: the disabled look, even while paused.
    engine->time().timeScale = 0;
    b->interactable = false;
    frames(10);
    EXPECT_EQ(image->drawnColor(), b->disabledColor);
}

// click answers an empty string when it has queued a click, or else the reason why it could not. A
// refused click queues nothing, so the count stays at 1 after the popup.
TEST_F(ButtonTest, TheScenarioRunnerClicksByObjectAndIsToldWhatIsInTheWay) {
    EXPECT_EQ(ui->click(*b->gameObject()), "");
    EXPECT_EQ(clicks, 0);  // the click happens in the next frame
    frame();
    EXPECT_EQ(clicks, 1);

    panel("Popup", {0, 0, 800, 600});
    EXPECT_EQ(ui->click(*b->gameObject()), "\"Canvas/Play\" is covered by \"Canvas/Popup\"");
    frame();
    EXPECT_EQ(clicks, 1);

    // A y scale of 0 leaves the button without height. The popup still covers it, so the area is
    // examined before the cover; the inactive button below still has no area, so activity comes
    // before both.
    b->gameObject()->transform().setLocalScale({1, 0, 1});
    EXPECT_NE(ui->click(*b->gameObject()).find("no area on the screen"), std::string::npos);
    b->gameObject()->setActive(false);
    EXPECT_EQ(ui->click(*b->gameObject()), "\"Canvas/Play\" is not active");
}

// Builds a volume slider whose track runs from x 200 to 600, with a fill and a handle inside the
// track. Values that its event reports are collected in changes.
class SliderTest : public test::UiTest {
protected:
    SliderTest() {
        // Slider 400 wide at x 200; track spans it; fill and handle inside the track.
        engine::GameObject* go = panel("Volume", {200, 100, 400, 40});
        slider = go->addComponent<engine::Slider>();
        engine::GameObject* track = rect("Track", {0, 0, 400, 40}, go);
        auto* fill = rect("Fill", {0, 0, 0, 40}, track)->getComponent<engine::RectTransform>();
        fill->anchorMax = {0, 1};
        // With no size of its own the fill is exactly as wide as its anchors span, so moving its
        // right anchor sets its width.
        fill->sizeDelta = {0, 0};
        auto* handle = rect("Handle", {0, 0, 40, 40}, track)->getComponent<engine::RectTransform>();
        // The pivot in the middle puts the handle's centre, not its left edge, on the value's
        // position.
        handle->pivot = {0.5f, 0};
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.addListener([this](float v) { changes.push_back(v); });
    }
    engine::Slider* slider = nullptr;
    std::vector<float> changes;
};

// changes lists the values the event must report, in order: one for the press and one for the
// drag, or none where the value stays the same.
struct SlideCase {
    float minValue, maxValue;
    bool wholeNumbers;
    float pressX, dragX;  // pixels
    std::vector<float> changes;
};

class SliderDrags : public SliderTest, public ::testing::WithParamInterface<SlideCase> {};

// A pixel becomes a value by its share of the track: x 300 is (300 - 200) / 400 = 0.25. With whole
// numbers from 0 to 10, x 332 gives 3.3 and is rounded to 3, and x 210 gives 0.25 and is rounded
// to 0. From -1 to 1, x 400 is halfway and gives 0.
TEST_P(SliderDrags, PressingAndDraggingSetTheValue) {
    const SlideCase& c = GetParam();
    slider->minValue = c.minValue;
    slider->maxValue = c.maxValue;
    slider->wholeNumbers = c.wholeNumbers;
    // Sets the starting value without an event, so changes holds only what the finger causes.
    slider->setValueWithoutNotify(c.minValue);
    touchDown(1, {c.pressX, 120});
    frame();
    EXPECT_TRUE(slider->dragging());
    touchMove(1, {c.dragX, 300});  // the finger may leave the slider while dragging
    frame();
    touchUp(1, {c.dragX, 300});
    frame();
    EXPECT_FALSE(slider->dragging());
    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(changes.size(), c.changes.size());
    for (size_t i = 0; i < changes.size(); ++i) EXPECT_NEAR(changes[i], c.changes[i], 1e-5f);
    if (!c.changes.empty()) {
        EXPECT_NEAR(slider->value, c.changes.back(), 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderDrags,
                         ::testing::Values(SlideCase{0, 1, false, 300, 500, {0.25f, 0.75f}},
                                           SlideCase{0, 1, false, 300, 900, {0.25f, 1}},   // clamped at the end
                                           SlideCase{0, 1, false, 300, 100, {0.25f, 0}},
                                           SlideCase{0, 10, true, 332, 210, {3, 0}},      // whole numbers
                                           SlideCase{0, 1, false, 200, 200, {}},          // no change, no event
                                           SlideCase{-1, 1, false, 400, 600, {0, 1}}));

TEST_F(SliderTest, TheFillAndHandleFollowTheValue) {
    slider->value = 0.25f;  // written directly: no event
    // Layout alone moves the fill and handle, without a frame: a quarter of 400 pixels is a fill
    // 100 wide, with the handle at x 300.
    ui->layout();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(slider->fillRect->screenRect(), Rect(200, 100, 100, 40));
    EXPECT_FLOAT_EQ(slider->handleRect->screenRect().center().x, 300);
    // The write itself is not checked; the layout that follows brings the field back to 1, the
    // upper end of the range.
    slider->value = 7;  // out of range: kept at the end
    ui->layout();
    EXPECT_FLOAT_EQ(slider->value, 1);
    EXPECT_EQ(slider->fillRect->screenRect(), Rect(200, 100, 400, 40));
}

TEST_F(SliderTest, ANotInteractableSliderDoesNotMove) {
    slider->interactable = false;
    // This point would give 0.75 on a slider that reacts, so a value still at 0 shows that the
    // press was ignored.
    touchDown(1, {500, 120});
    frame();
    touchUp(1, {500, 120});
    frame();
    EXPECT_FLOAT_EQ(slider->value, 0);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
