// The on-screen joystick: axes from drags, the clamp at the ring, the finger
// that owns it, and the outside values it reads when nobody touches it.

#include "UiTestScene.h"
#include "engine/ui/Joystick.h"

namespace {

using engine::vec2;

class JoystickTest : public test::UiTest {
protected:
    JoystickTest() {
        // A ring of radius 100 centred at (200, 200), with a knob in its middle.
        engine::GameObject* go = panel("Joystick", {100, 100, 200, 200});
        stick = go->addComponent<engine::Joystick>();
        auto* knob = rect("Handle", {0, 0, 60, 60}, go)->getComponent<engine::RectTransform>();
        knob->anchorMin = knob->anchorMax = knob->pivot = {0.5f, 0.5f};
        knob->anchoredPosition = {0, 0};
        stick->handle = knob;
    }
    engine::Joystick* stick = nullptr;
};

struct DragCase {
    vec2 finger;    // offset from the ring's centre, pixels
    vec2 expected;  // horizontal, vertical
};

class JoystickDrags : public JoystickTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(JoystickDrags, TheAxesPointAtTheFingerAndStopAtTheRing) {
    const vec2 centre{200, 200};
    touchDown(7, centre + vec2(5, 5));
    frame();
    touchMove(7, centre + GetParam().finger);
    frame();
    EXPECT_NEAR(stick->horizontal, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(stick->vertical, GetParam().expected.y, 1e-5f);
    // The knob shows the stick, at most the ring's radius from the centre.
    EXPECT_NEAR(stick->handle->anchoredPosition.x, GetParam().expected.x * 100, 1e-3f);
    EXPECT_NEAR(stick->handle->anchoredPosition.y, GetParam().expected.y * 100, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickDrags,
                         ::testing::Values(DragCase{{50, 0}, {0.5f, 0}},
                                           DragCase{{0, -100}, {0, -1}},
                                           DragCase{{30, 40}, {0.3f, 0.4f}},
                                           DragCase{{300, 0}, {1, 0}},         // outside the ring: clamped
                                           DragCase{{300, 400}, {0.6f, 0.8f}},  // clamped along its direction
                                           DragCase{{-70.7107f, 70.7107f}, {-0.707107f, 0.707107f}},
                                           DragCase{{0, 0}, {0, 0}}));

TEST_F(JoystickTest, KeepsTrackingAFingerThatDriftsFarOutsideItsRing) {
    touchDown(3, {200, 200});
    frame();
    touchMove(3, {700, 200});  // over empty screen now
    frame();
    EXPECT_FLOAT_EQ(stick->horizontal, 1);
    touchMove(3, {200, -300});
    frame();
    EXPECT_FLOAT_EQ(stick->horizontal, 0);
    EXPECT_FLOAT_EQ(stick->vertical, -1);
    touchUp(3, {200, -300});
    frame();
    EXPECT_FLOAT_EQ(stick->vertical, 0);
    EXPECT_EQ(stick->handle->anchoredPosition, vec2(0));
    EXPECT_FALSE(stick->owned());
}

TEST_F(JoystickTest, TheFingerThatPressedItOwnsIt) {
    touchDown(1, {250, 200});
    frame();
    EXPECT_EQ(stick->owner(), 1);
    // A second finger on the ring changes nothing, moving or lifting.
    touchDown(2, {200, 150});
    frame();
    touchMove(2, {200, 100});
    touchUp(2, {200, 100});
    frame();
    EXPECT_FLOAT_EQ(stick->horizontal, 0.5f);
    EXPECT_FLOAT_EQ(stick->vertical, 0);
    touchUp(1, {250, 200});
    frame();
    EXPECT_FLOAT_EQ(stick->horizontal, 0);
    // Now the next finger takes it.
    touchDown(2, {200, 280});
    frame();
    EXPECT_EQ(stick->owner(), 2);
    EXPECT_FLOAT_EQ(stick->vertical, 0.8f);
}

TEST_F(JoystickTest, WorksWithTheMouse) {
    mouseDown({200, 260});
    frame();
    EXPECT_FLOAT_EQ(stick->vertical, 0.6f);
    mouseMove({140, 200});
    frame();
    EXPECT_FLOAT_EQ(stick->horizontal, -0.6f);
    mouseUp({140, 200});
    frame();
    EXPECT_FLOAT_EQ(stick->horizontal, 0);
}

TEST_F(JoystickTest, AFocusLossReleasesIt) {
    touchDown(1, {250, 200});
    frame();
    engine->input().reset();  // what the window does when it loses focus
    frame();
    EXPECT_FALSE(stick->owned());
    EXPECT_FLOAT_EQ(stick->horizontal, 0);
}

TEST_F(JoystickTest, AxesDeadZoneAndHandleRange) {
    stick->axes = engine::JoystickAxes::Horizontal;
    stick->deadZone = 0.2f;
    stick->handleRange = 0.5f;
    touchDown(1, {260, 280});
    frame();
    EXPECT_FLOAT_EQ(stick->horizontal, 0.6f);
    EXPECT_FLOAT_EQ(stick->vertical, 0);
    EXPECT_NEAR(stick->handle->anchoredPosition.x, 30, 1e-4f);
    touchMove(1, {210, 280});
    frame();
    EXPECT_FLOAT_EQ(stick->horizontal, 0);  // 0.1 is inside the dead zone
}

TEST_F(JoystickTest, ReadsSimulatedValuesAndTheGameControllerWhenUntouched) {
    stick->simulate({0.3f, 0.4f});
    frame();
    EXPECT_FLOAT_EQ(stick->horizontal, 0.3f);
    EXPECT_FLOAT_EQ(stick->vertical, 0.4f);
    // A finger wins while it holds the stick.
    touchDown(1, {300, 200});
    frame();
    EXPECT_FLOAT_EQ(stick->horizontal, 1);
    touchUp(1, {300, 200});
    frame();
    EXPECT_FLOAT_EQ(stick->horizontal, 0.3f);
    stick->simulate({0, 0});
    push(engine::InputEvent::gamepadStick({-1, 1}));
    frame();
    EXPECT_NEAR(stick->horizontal, -0.707107f, 1e-5f);  // the d-pad's corner is kept inside the ring
    EXPECT_NEAR(stick->vertical, 0.707107f, 1e-5f);
}

}  // namespace
