// Game controllers as engine input: the stick's dead zone, the d-pad, arrow
// keys past half a tilt, and the buttons as their own events (Start confirms too).

#include "engine/platform/GamepadMapper.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using T = InputEvent::Type;

std::vector<InputEvent> step(GamepadMapper& m, const GamepadMapper::State& s) {
    InputQueue q;
    m.update(s, q);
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

TEST(GamepadMapperTest, ButtonsBecomeTheirOwnEventsAndStartConfirms) {
    // The buttons play what the player bound them to (KeyBindings), so the
    // mapper only names them; Start also confirms as Enter does.
    struct Case {
        bool GamepadMapper::State::*button;
        PadButton pad;
        Key key;
    };
    const Case cases[] = {
        {&GamepadMapper::State::south, PadButton::A, Key::None},
        {&GamepadMapper::State::east, PadButton::B, Key::None},
        {&GamepadMapper::State::west, PadButton::X, Key::None},
        {&GamepadMapper::State::north, PadButton::Y, Key::None},
        {&GamepadMapper::State::back, PadButton::Back, Key::None},
        {&GamepadMapper::State::leftShoulder, PadButton::LeftShoulder, Key::None},
        {&GamepadMapper::State::rightShoulder, PadButton::RightShoulder, Key::None},
        {&GamepadMapper::State::start, PadButton::Start, Key::Enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(padButtonName(c.pad)));
        GamepadMapper m;
        GamepadMapper::State s;
        s.*c.button = true;
        auto ev = step(m, s);
        const size_t count = c.key == Key::None ? 1 : 2;
        ASSERT_EQ(ev.size(), count);
        EXPECT_EQ(ev.back().type, T::PadDown);
        EXPECT_EQ(ev.back().pad, c.pad);
        if (count == 2) {
            EXPECT_EQ(ev[0].type, T::KeyDown);
            EXPECT_EQ(ev[0].key, c.key);
        }
        EXPECT_TRUE(step(m, s).empty()) << "a button held still adds nothing";
        // Unplugging the pad lets go of what it held.
        InputQueue q;
        m.releaseAll(q);
        ASSERT_EQ(q.events().size(), count);
        EXPECT_EQ(q.events().back().type, T::PadUp);
        EXPECT_EQ(q.events().back().pad, c.pad);
    }
}

}  // namespace
