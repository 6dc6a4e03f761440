/*
 * Turns snapshots of the pad into events by comparing each with the one before. Stick or d-pad
 * gives one vector, and the arrow keys follow from that vector; buttons are compared with last_.
 */
#include "engine/platform/GamepadMapper.h"

#include <algorithm>

namespace engine {

vec2 GamepadMapper::shape(vec2 raw) const {
    const float length = glm::length(raw);
    // The second test prevents a division by zero when deadZone is 0.
    if (length <= deadZone || length <= 0) return vec2(0);
    // With a dead zone of 0.2, a length of 0.6 gives 0.5.
    const float shaped = std::min((length - deadZone) / (1 - deadZone), 1.0f);
    return raw / length * shaped;
}

void GamepadMapper::update(const State& s, InputQueue& out) {
    // The d-pad, when pressed, stands in for the stick.
    vec2 stick = shape(s.stick);
    const vec2 pad(float(s.right) - float(s.left), float(s.up) - float(s.down));
    if (pad != vec2(0)) stick = glm::length(pad) > 1 ? glm::normalize(pad) : pad;
    // Coming to rest is sent however small the step, so the stick ends at exactly zero.
    if (glm::length(stick - stick_) > 1e-3f || (stick == vec2(0) && stick_ != vec2(0))) {
        stick_ = stick;
        out.push(InputEvent::gamepadStick(stick));
    }

    const float along[4] = {stick.y, -stick.y, -stick.x, stick.x};
    const Key keys[4] = {Key::Up, Key::Down, Key::Left, Key::Right};
    for (int i = 0; i < 4; ++i) {
        // Between keyRelease and keyPress a key keeps its state, so a trembling stick does not
        // make it flicker.
        const bool held = arrows_[i] ? along[i] > keyRelease : along[i] > keyPress;
        if (held != arrows_[i]) out.push(held ? InputEvent::keyDown(keys[i]) : InputEvent::keyUp(keys[i]));
        arrows_[i] = held;
    }

    auto key = [&](bool now, bool before, Key k) {
        if (now != before) out.push(now ? InputEvent::keyDown(k) : InputEvent::keyUp(k));
    };
    auto button = [&](bool now, bool before, PadButton b) {
        if (now != before) out.push(now ? InputEvent::padDown(b) : InputEvent::padUp(b));
    };
    key(s.start, last_.start, Key::Enter);
    button(s.south, last_.south, PadButton::A);
    button(s.east, last_.east, PadButton::B);
    button(s.west, last_.west, PadButton::X);
    button(s.north, last_.north, PadButton::Y);
    button(s.back, last_.back, PadButton::Back);
    button(s.start, last_.start, PadButton::Start);
    button(s.leftShoulder, last_.leftShoulder, PadButton::LeftShoulder);
    button(s.rightShoulder, last_.rightShoulder, PadButton::RightShoulder);
    last_ = s;
}

}  // namespace engine
