#pragma once
// KeyBindings: which keys play the kitten, as the player chose them in the
// settings panel's Controls section and as the player's settings file keeps
// them ("controls.walkUp": ["W", "Up"], ...). Each action has up to two
// keys; rebinding from the panel replaces the first and leaves the second.
// A key plays one action at most: a rebinding that would give a key to two
// actions is refused, naming the action that has it.
//
// Each action also has one game controller button or none
// ("controls.pawLeftPad": "X"); by default A walks up (the escape run's
// jump), X and B swipe the paws and Back pauses. A pad button, too, plays
// one action at most. The mouse buttons fire the paws and the stick and
// d-pad walk (GamepadMapper), whatever the bindings; Space always jumps in
// the escape run.

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Log;
class Settings;

enum class Action : int { WalkUp, WalkDown, WalkLeft, WalkRight, PawLeft, PawRight, Pause };
inline constexpr int kActionCount = 7;

class KeyBindings : public EngineService {
public:
    using Keys = std::array<Key, 2>;  // Key::None: an unused place

    KeyBindings();  // the defaults

    // "walkUp", "pawLeft", "pause": the action's name in the settings file (controls.NAME).
    static std::string_view actionName(Action a);
    static std::string settingKey(Action a) { return "controls." + std::string(actionName(a)); }
    static std::string padSettingKey(Action a) { return settingKey(a) + "Pad"; }
    static std::optional<Action> parseAction(std::string_view name);
    // Keys the game keeps for itself (full screen, confirming), never bound.
    static bool reserved(Key k);
    static bool reserved(PadButton b) { return b == PadButton::None || b == PadButton::Start; }

    const Keys& keys(Action a) const { return keys_[size_t(a)]; }
    PadButton pad(Action a) const { return pads_[size_t(a)]; }
    bool held(const Input& in, Action a) const;
    bool pressed(const Input& in, Action a) const;
    // The action a key plays, if any.
    std::optional<Action> actionOf(Key k) const;
    std::optional<Action> actionOf(PadButton b) const;

    // Makes key the first key of a. Returns the action that already has key
    // (the binding is then unchanged); a's own key is no conflict.
    enum class Outcome { Bound, Taken, Reserved };
    Outcome rebind(Action a, Key key, std::optional<Action>* holder = nullptr);
    // Makes button the pad button of a, on the same terms (Start is kept for confirming).
    Outcome rebind(Action a, PadButton button, std::optional<Action>* holder = nullptr);
    void reset() { *this = KeyBindings(); }
    bool isDefault() const;

    // Takes the controls.* values of settings over the defaults. A value that
    // is not a list of one or two key names, or a key given to two actions,
    // is logged and the defaults are kept for the whole set; so are the pad
    // buttons (controls.NAMEPad: a button name or "None"), a bad one keeping
    // its action's default, one given to two actions every pad default.
    void read(const Settings& settings, Log& log);
    // The values to write into the player's settings file.
    std::vector<std::pair<std::string, nlohmann::json>> settingValues() const;

    // The bindings of the engine's game, or the defaults when it has none (a test's engine).
    static const KeyBindings& of(const Engine& e);

private:
    std::array<Keys, kActionCount> keys_;
    std::array<PadButton, kActionCount> pads_;
    bool readPads(const Settings& settings, Log& log);
};

}  // namespace engine
