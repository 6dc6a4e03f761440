// Game controllers as engine input: the stick's dead zone, the d-pad, arrow
// keys past half a tilt, and the buttons for jump, paws and confirm.

#include "engine/platform/GamepadMapper.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using T = InputEvent::Type;

std::vector<InputEvent> step(GamepadMapper& m, const GamepadMapper::State& s) {
    InputQueue q;
    m.update(s, {10, 20}, q);
    return q.events();
}

TEST(GamepadMapperTest, StickPassesTheDeadZoneAndReachesOne) {
    struct Case {
        vec2 raw, shaped;
    };
    const Case cases[] = {
        {{0.15f, 0}, {0, 0}},        // resting thumbs drift a little
        {{0.6f, 0}, {0.5f, 0}},      // (0.6 - 0.2) / 0.8
        {{0, -1}, {0, -1}},
        {{0.36f, 0.48f}, {0.3f, 0.4f}},  // length 0.6 becomes 0.5, direction kept
        {{1, 1}, {0.7071f, 0.7071f}},    // a square gate's corner is still length 1
    };
    GamepadMapper m;
    for (const Case& c : cases) {
        const vec2 s = m.shape(c.raw);
        EXPECT_NEAR(s.x, c.shaped.x, 1e-3f) << c.raw.x << "," << c.raw.y;
        EXPECT_NEAR(s.y, c.shaped.y, 1e-3f) << c.raw.x << "," << c.raw.y;
    }
}

TEST(GamepadMapperTest, StickChangesBecomeStickEventsAndArrowKeys) {
    GamepadMapper m;
    GamepadMapper::State s;
    EXPECT_TRUE(step(m, s).empty()) << "a resting pad adds nothing";

    s.stick = {0, 0.9f};  // pushed up
    auto ev = step(m, s);
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].type, T::GamepadStick);
    EXPECT_NEAR(ev[0].position.y, 0.875f, 1e-4f);
    EXPECT_EQ(ev[1].type, T::KeyDown);
    EXPECT_EQ(ev[1].key, Key::Up);
    EXPECT_TRUE(step(m, s).empty()) << "no change, no events";

    s.stick = {0, 0.55f};  // 0.4375: under the press point, over the release point
    ev = step(m, s);
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].type, T::GamepadStick);

    s.stick = {0, 0};
    ev = step(m, s);
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].type, T::GamepadStick);
    EXPECT_EQ(ev[0].position, vec2(0));
    EXPECT_EQ(ev[1].type, T::KeyUp);
    EXPECT_EQ(ev[1].key, Key::Up);
}

TEST(GamepadMapperTest, DpadStandsInForTheStick) {
    GamepadMapper m;
    GamepadMapper::State s;
    s.stick = {0.9f, 0};
    s.up = true;
    s.left = true;
    step(m, s);
    EXPECT_NEAR(m.stick().x, -0.7071f, 1e-3f);
    EXPECT_NEAR(m.stick().y, 0.7071f, 1e-3f);
}

TEST(GamepadMapperTest, ButtonsPressJumpPawsAndConfirm) {
    struct Case {
        bool GamepadMapper::State::*button;
        T down, up;
        Key key;
        MouseButton mouse;
    };
    const Case cases[] = {
        {&GamepadMapper::State::south, T::KeyDown, T::KeyUp, Key::Space, MouseButton::Left},
        {&GamepadMapper::State::start, T::KeyDown, T::KeyUp, Key::Enter, MouseButton::Left},
        {&GamepadMapper::State::back, T::KeyDown, T::KeyUp, Key::Escape, MouseButton::Left},
        {&GamepadMapper::State::west, T::MouseDown, T::MouseUp, Key::None, MouseButton::Left},
        {&GamepadMapper::State::east, T::MouseDown, T::MouseUp, Key::None, MouseButton::Right},
    };
    for (const Case& c : cases) {
        GamepadMapper m;
        GamepadMapper::State s;
        s.*c.button = true;
        auto ev = step(m, s);
        ASSERT_EQ(ev.size(), 1u);
        EXPECT_EQ(ev[0].type, c.down);
        if (c.down == T::KeyDown) EXPECT_EQ(ev[0].key, c.key);
        else {
            EXPECT_EQ(ev[0].button, c.mouse);
            EXPECT_EQ(ev[0].position, vec2(10, 20)) << "paws press where the pointer is";
        }
        // Unplugging the pad lets go of what it held.
        InputQueue q;
        m.releaseAll({10, 20}, q);
        ASSERT_EQ(q.events().size(), 1u);
        EXPECT_EQ(q.events()[0].type, c.up);
    }
}

}  // namespace
