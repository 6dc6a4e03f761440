/*
 * Turns a frame's queued device events into key, mouse, pad and touch state, and converts keys,
 * pad buttons and touch phases to text names. beginFrame first drops the previous frame's edges
 * and finished touches, then replays the queue in arrival order, so it has to run before game code
 * asks for that frame's input. Held state carries over between frames and decides whether an event
 * counts as an edge. Blocking does not stop this bookkeeping; it only changes what the getters
 * report.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// Indexed by the numeric value of Key, so the order must follow the enum. The assertion below
// catches a missing or extra name, but not two swapped ones.
constexpr std::string_view kKeyNames[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Up", "Down", "Left", "Right",
    "Space", "Escape", "Enter", "Tab", "Backspace", "Shift", "Ctrl", "Alt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
static_assert(std::size(kKeyNames) == size_t(Key::Count));

constexpr std::string_view kPadNames[] = {"None", "A", "B", "X", "Y", "Back", "Start", "LB", "RB"};
static_assert(std::size(kPadNames) == size_t(PadButton::Count));

// Sizes are compared first, so std::equal never reads past the end of b. The casts matter because
// tolower is undefined for negative values other than EOF, which a signed char above 127 would
// become.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

}  // namespace

std::string_view keyName(Key key) {
    const int i = int(key);
    // Values outside the table, such as Key::Count, read as "None" instead of indexing past its
    // end.
    return i >= 0 && i < int(Key::Count) ? kKeyNames[i] : "None";
}

std::optional<Key> parseKey(std::string_view name) {
    static constexpr std::pair<std::string_view, Key> aliases[] = {
        {"UpArrow", Key::Up},     {"DownArrow", Key::Down}, {"LeftArrow", Key::Left},
        {"RightArrow", Key::Right}, {"Return", Key::Enter}, {"Esc", Key::Escape},
        {"Control", Key::Ctrl},
    };
    for (auto [alias, key] : aliases)
        if (equalsIgnoreCase(alias, name)) return key;
    // Starts at 1, so the text "None" gives nullopt rather than Key::None.
    for (int i = 1; i < int(Key::Count); ++i)
        if (equalsIgnoreCase(kKeyNames[i], name)) return Key(i);
    return std::nullopt;
}

std::string_view padButtonName(PadButton button) {
    const int i = int(button);
    return i >= 0 && i < int(PadButton::Count) ? kPadNames[i] : "None";
}

std::optional<PadButton> parsePadButton(std::string_view name) {
    for (int i = 1; i < int(PadButton::Count); ++i)
        if (equalsIgnoreCase(kPadNames[i], name)) return PadButton(i);
    return std::nullopt;
}

std::string_view touchPhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
    }
    return "began";
}

// Room for ten touches up front, so the list does not reallocate until an eleventh is tracked at
// once.
Input::Input() { touches_.reserve(10); }

// Looks at keyboard keys and mouse buttons; pad buttons and touches do not count.
bool Input::anyKey() const {
    if (blocked_) return false;
    return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; }) ||
           std::any_of(mouseHeld_.begin(), mouseHeld_.end(), [](bool b) { return b; });
}

// Searches through touches(), so the result is null for every id while input is blocked. The
// pointer refers into the touch list and must not be kept past the next beginFrame or reset.
const Touch* Input::touch(int id) const {
    for (const Touch& t : touches())
        if (t.id == id) return &t;
    return nullptr;
}

// Held keys are dropped without an up edge, so code waiting for getKeyUp sees none. Mouse
// position, the recorded frame events, the screen size and the blocked flag stay as they are.
void Input::reset() {
    held_.fill(false);
    down_.fill(false);
    up_.fill(false);
    mouseHeld_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    gamepadStick_ = glm::vec2(0);
    padHeld_.fill(false);
    padDown_.fill(false);
    touches_.clear();
}

void Input::beginFrame(const InputQueue& queue) {
    // A copy, so frameEvents() stays readable after the queue is cleared.
    frameEvents_.assign(queue.events().begin(), queue.events().end());
    down_.fill(false);
    up_.fill(false);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    padDown_.fill(false);

    // Touches that ended last frame are gone; the rest stand still until moved.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0);
    }

    // A key released in the same frame it was pressed keeps its down edge
    // but is no longer held.
    for (const InputEvent& e : queue.events()) {
        switch (e.type) {
        case InputEvent::Type::KeyDown:
            // The edge needs a change from released to held, so a repeated KeyDown for a held key
            // gives no second one. The test must come before held_ is updated.
            if (!held_[idx(e.key)]) down_[idx(e.key)] = true;
            held_[idx(e.key)] = true;
            break;
        case InputEvent::Type::KeyUp:
            if (held_[idx(e.key)]) up_[idx(e.key)] = true;
            held_[idx(e.key)] = false;
            break;
        case InputEvent::Type::MouseDown:
            mousePosition_ = e.position;
            if (!mouseHeld_[int(e.button)]) mouseDown_[int(e.button)] = true;
            mouseHeld_[int(e.button)] = true;
            break;
        case InputEvent::Type::MouseUp:
            mousePosition_ = e.position;
            if (mouseHeld_[int(e.button)]) mouseUp_[int(e.button)] = true;
            mouseHeld_[int(e.button)] = false;
            break;
        case InputEvent::Type::MouseMove:
            mousePosition_ = e.position;
            break;
        case InputEvent::Type::TouchDown: {
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.touchId; });
            // A TouchDown for an id that is already listed is ignored, which keeps ids unique in
            // the list.
            if (it == touches_.end()) touches_.push_back({e.touchId, TouchPhase::Began, e.position, glm::vec2(0)});
            break;
        }
        case InputEvent::Type::TouchMove:
        case InputEvent::Type::TouchUp:
        case InputEvent::Type::TouchCancel: {
            auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.touchId; });
            if (it == touches_.end()) break;
            // Sums all moves of the frame: from (10, 10), moves to (13, 10) and (20, 10) give (3,
            // 0) + (7, 0) = (10, 0). It reads the old position, so it has to precede the next
            // line.
            it->deltaPosition += e.position - it->position;
            it->position = e.position;
            // Ending or cancelling replaces any phase, while a plain move leaves Began in place so
            // that the start of a touch is still seen.
            if (e.type == InputEvent::Type::TouchUp) it->phase = TouchPhase::Ended;
            else if (e.type == InputEvent::Type::TouchCancel) it->phase = TouchPhase::Cancelled;
            else if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            break;
        }
        case InputEvent::Type::GamepadStick:
            gamepadStick_ = e.position;
            break;
        case InputEvent::Type::PadDown:
            if (!padHeld_[int(e.pad)]) padDown_[int(e.pad)] = true;
            padHeld_[int(e.pad)] = true;
            break;
        case InputEvent::Type::PadUp:
            // Pad buttons have no up edge; a press and release within one frame shows only as
            // getPadDown.
            padHeld_[int(e.pad)] = false;
            break;
        // Focus changes alter no state here, but they remain in frameEvents_ for readers of that
        // list.
        case InputEvent::Type::FocusLost:
        case InputEvent::Type::FocusGained:
            break;
        }
    }
}

}  // namespace engine
