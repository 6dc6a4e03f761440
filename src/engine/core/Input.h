#pragma once
// Input: the keyboard, mouse and touch state of the current frame.
//
// Devices (the SDL window, the scenario runner, a replay) push InputEvents
// into an InputQueue; at the start of every frame the engine applies what
// arrived since the last frame. A key or button pressed and released
// between two frames reads as down and up in the same frame.

#include <glm/vec2.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Up, Down, Left, Right,
    Space, Escape, Enter, Tab, Backspace, Shift, Ctrl, Alt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// "W", "7", "Space", "Up", "F11", ...; parsing is case-insensitive and also
// takes "UpArrow", "Return", "Esc".
std::string_view keyName(Key key);
std::optional<Key> parseKey(std::string_view name);

enum class MouseButton : int { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kMouseButtons = 3;

// A game controller's buttons, named as on an Xbox-style pad (A south, B
// east, X west, Y north). The d-pad and the stick are not buttons here: they
// are the stick (gamepadStick) and the arrow keys.
enum class PadButton : int { None = 0, A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, Count };

// "A", "Back", "LB", "RB"; parsing is case-insensitive.
std::string_view padButtonName(PadButton button);
std::optional<PadButton> parsePadButton(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };
std::string_view touchPhaseName(TouchPhase phase);

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0};       // screen pixels, origin at the bottom left
    glm::vec2 deltaPosition{0};  // movement since the last frame
};

struct InputEvent {
    // FocusLost and FocusGained: the player switched away from the window
    // (or minimised it) and back; the engine tells the components
    // (onApplicationPause) in the frame the event arrives, so a recording
    // replays them in the same frame.
    enum class Type { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, TouchDown, TouchMove, TouchUp, TouchCancel, GamepadStick,
                      FocusLost, FocusGained, PadDown, PadUp };
    Type type = Type::KeyDown;
    Key key = Key::None;
    MouseButton button = MouseButton::Left;
    int touchId = 0;
    glm::vec2 position{0};
    PadButton pad = PadButton::None;

    static InputEvent keyDown(Key k) { return {Type::KeyDown, k}; }
    static InputEvent keyUp(Key k) { return {Type::KeyUp, k}; }
    static InputEvent mouseDown(MouseButton b, glm::vec2 p) { return {Type::MouseDown, Key::None, b, 0, p}; }
    static InputEvent mouseUp(MouseButton b, glm::vec2 p) { return {Type::MouseUp, Key::None, b, 0, p}; }
    static InputEvent mouseMove(glm::vec2 p) { return {Type::MouseMove, Key::None, MouseButton::Left, 0, p}; }
    static InputEvent touch(Type t, int id, glm::vec2 p) { return {t, Key::None, MouseButton::Left, id, p}; }
    // position carries the stick's axes.
    static InputEvent gamepadStick(glm::vec2 axes) { return {Type::GamepadStick, Key::None, MouseButton::Left, 0, axes}; }
    static InputEvent focus(bool lost) { return {lost ? Type::FocusLost : Type::FocusGained}; }
    static InputEvent padDown(PadButton b) { return {Type::PadDown, Key::None, MouseButton::Left, 0, {0, 0}, b}; }
    static InputEvent padUp(PadButton b) { return {Type::PadUp, Key::None, MouseButton::Left, 0, {0, 0}, b}; }
};

// Events waiting for the next frame, in arrival order.
class InputQueue {
public:
    void push(const InputEvent& e) { events_.push_back(e); }
    const std::vector<InputEvent>& events() const { return events_; }
    void clear() { events_.clear(); }
    bool empty() const { return events_.empty(); }

private:
    std::vector<InputEvent> events_;
};

// A device that delivers events when the engine polls it at frame start.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void poll(InputQueue& queue) = 0;
};

class Input {
public:
    Input();

    // Applies the queued events as this frame's input.
    void beginFrame(const InputQueue& queue);
    // The events applied by the last beginFrame, in arrival order (a ghost
    // of a run records them; the list keeps its storage between frames).
    const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }

    bool getKey(Key k) const { return !blocked_ && held_[idx(k)]; }
    bool getKeyDown(Key k) const { return !blocked_ && down_[idx(k)]; }
    bool getKeyUp(Key k) const { return !blocked_ && up_[idx(k)]; }
    bool anyKey() const;

    bool getMouseButton(MouseButton b) const { return !blocked_ && mouseHeld_[int(b)]; }
    bool getMouseButtonDown(MouseButton b) const { return !blocked_ && mouseDown_[int(b)]; }
    bool getMouseButtonUp(MouseButton b) const { return !blocked_ && mouseUp_[int(b)]; }
    glm::vec2 mousePosition() const { return mousePosition_; }

    // Touches of this frame; ended and cancelled ones are listed for the
    // frame they end in and gone in the next.
    const std::vector<Touch>& touches() const { return blocked_ ? noTouches_ : touches_; }
    int touchCount() const { return int(touches().size()); }
    const Touch* touch(int id) const;

    // A game controller's left stick and d-pad: x right, y up, each in
    // [-1, 1]; zero when no controller is connected or it is at rest.
    glm::vec2 gamepadStick() const { return blocked_ ? glm::vec2(0) : gamepadStick_; }
    bool getPad(PadButton b) const { return !blocked_ && padHeld_[int(b)]; }
    bool getPadDown(PadButton b) const { return !blocked_ && padDown_[int(b)]; }

    // While blocked (a full-screen advert covers the game) everything above
    // reads as if no key, button, touch or stick were in use. The devices
    // are still followed, so nothing is stuck or lost when the block ends.
    void setBlocked(bool blocked) { blocked_ = blocked; }
    bool blocked() const { return blocked_; }

    // The left mouse button and the touches as the devices report them,
    // blocked or not: the UI routes these to its own elements, so what
    // covers the game (the advert and its close button) still takes presses.
    struct Pointers {
        glm::vec2 mouse;
        bool leftHeld, leftDown, leftUp;
        const std::vector<Touch>& touches;
    };
    Pointers devicePointers() const {
        const int left = int(MouseButton::Left);
        return {mousePosition_, mouseHeld_[left], mouseDown_[left], mouseUp_[left], touches_};
    }

    // Screen size in pixels, set by the window (or the headless default).
    glm::vec2 screenSize() const { return screenSize_; }
    void setScreenSize(glm::vec2 size) { screenSize_ = size; }

    // Clears every held key, button and touch (focus lost, a new run).
    void reset();

private:
    static int idx(Key k) { return int(k); }

    std::array<bool, int(Key::Count)> held_{}, down_{}, up_{};
    std::array<bool, kMouseButtons> mouseHeld_{}, mouseDown_{}, mouseUp_{};
    glm::vec2 mousePosition_{0};
    glm::vec2 gamepadStick_{0};
    std::array<bool, int(PadButton::Count)> padHeld_{}, padDown_{};
    std::vector<Touch> touches_;
    std::vector<InputEvent> frameEvents_;
    const std::vector<Touch> noTouches_;
    bool blocked_ = false;
    glm::vec2 screenSize_{1280, 720};
};

}  // namespace engine
