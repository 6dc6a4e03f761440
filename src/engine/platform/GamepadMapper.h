#pragma once
// GamepadMapper: turns what the game controllers do into the engine's input,
// so a pad plays like the keyboard and the on-screen stick:
//   left stick, d-pad   the stick vector (Input::gamepadStick, which the
//                       on-screen joystick follows) and, past half a tilt,
//                       the arrow keys
//   the buttons         their own events (Input::getPad), which play the
//                       actions the player bound them to (KeyBindings: A
//                       walks up and jumps, X and B the paws, Back pauses)
//   Start               Enter as well: confirm
// Only changes become events, so a resting pad adds nothing to a frame.

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {

class GamepadMapper {
public:
    // The controls of every connected pad together.
    struct State {
        vec2 stick{0};  // the left stick as read, x right, y up, each -1 to 1
        bool up = false, down = false, left = false, right = false;  // d-pad
        bool south = false, west = false, east = false, start = false, back = false;
        bool north = false, leftShoulder = false, rightShoulder = false;
    };

    // Pushes the events for what changed since the last update.
    void update(const State& state, InputQueue& out);
    // Lets go of everything (the last pad was unplugged, focus was lost).
    void releaseAll(InputQueue& out) { update(State{}, out); }

    // The stick after the dead zone: nothing below deadZone, then rising
    // from 0 to 1 at full tilt, never longer than 1.
    vec2 shape(vec2 raw) const;
    // The combined stick and d-pad of the last update.
    vec2 stick() const { return stick_; }

    float deadZone = 0.2f;   // share of a full tilt that reads as rest
    float keyPress = 0.5f;   // stick share past which an arrow key is held
    float keyRelease = 0.4f; // and below which it is let go again

private:
    State last_;
    vec2 stick_{0};
    bool arrows_[4] = {false, false, false, false};  // up, down, left, right held
};

}  // namespace engine
