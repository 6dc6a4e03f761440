/*
 * Keeps two arrays indexed by Action, one of key pairs and one of pad buttons, and answers from
 * them whether an action is held or pressed. Both ways of changing them, rebind from the panel and
 * read from the settings, keep a key or button from playing two actions, and actionOf is the
 * lookup they share for that. settingValues turns the arrays back into the form that read takes.
 */
#include "engine/data/KeyBindings.h"

#include "engine/core/Log.h"
#include "engine/data/Settings.h"

namespace engine {

namespace {

// Indexed by int(Action), so the order must follow the enum. The names are also part of the
// setting names, so changing one leaves values saved under the old name unread.
constexpr std::string_view kNames[kActionCount] = {"walkUp", "walkDown", "walkLeft", "walkRight",
                                                   "pawLeft", "pawRight", "pause"};

// The initialiser runs for its side effect: it declares a list setting and a pad setting for each
// action, such as controls.pawLeft and controls.pawLeftPad. The value itself carries nothing; the
// constructor mentions it so that it counts as used.
const bool declared = [] {
    constexpr std::string_view about[kActionCount] = {
        "keys that walk the kitten up the screen (and jump in the escape run)", "keys that walk it down",
        "keys that walk it left (and change lane to the left)", "keys that walk it right (and change lane to the right)",
        "keys that swipe the left paw", "keys that swipe the right paw", "keys that pause a level"};
    for (int i = 0; i < kActionCount; ++i)
        Settings::declare({"controls." + std::string(kNames[i]), SettingKind::List,
                           std::string(about[i]) + ": a list of one or two key names", false, SettingScope::Player});
    for (int i = 0; i < kActionCount; ++i)
        Settings::declare({"controls." + std::string(kNames[i]) + "Pad", SettingKind::Text,
                           "the game controller button that does what controls." + std::string(kNames[i]) +
                               " does: A, B, X, Y, Back, LB, RB or None",
                           false, SettingScope::Player});
    return true;
}();

}  // namespace

// Both lists follow the order of Action. No key or button may stand under two actions here,
// because read falls back on these values after finding such a clash.
KeyBindings::KeyBindings()
    : keys_{{{Key::W, Key::Up},
             {Key::S, Key::Down},
             {Key::A, Key::Left},
             {Key::D, Key::Right},
             {Key::Q, Key::None},
             {Key::E, Key::None},
             {Key::Escape, Key::None}}},
      pads_{PadButton::A, PadButton::None, PadButton::None, PadButton::None, PadButton::X, PadButton::B,
            PadButton::Back} {
    (void)declared;
}

std::string_view KeyBindings::actionName(Action a) { return kNames[int(a)]; }

// The match is exact, case included; an unknown name gives nullopt.
std::optional<Action> KeyBindings::parseAction(std::string_view name) {
    for (int i = 0; i < kActionCount; ++i)
        if (kNames[i] == name) return Action(i);
    return std::nullopt;
}

// None counts as reserved too, so neither rebind nor a settings list can put an empty place where
// a key is expected.
bool KeyBindings::reserved(Key k) {
    return k == Key::None || k == Key::F11 || k == Key::Enter || k == Key::Alt || k == Key::Tab;
}

bool KeyBindings::held(const Input& in, Action a) const {
    for (Key k : keys(a))
        if (k != Key::None && in.getKey(k)) return true;
    return in.getPad(pad(a));
}

bool KeyBindings::pressed(const Input& in, Action a) const {
    for (Key k : keys(a))
        if (k != Key::None && in.getKeyDown(k)) return true;
    return in.getPadDown(pad(a));
}

// Without the early return, None would match the unused second place of PawLeft. When two actions
// hold the key the earlier one in Action order is returned, which the clash check in read relies
// on.
std::optional<Action> KeyBindings::actionOf(Key k) const {
    if (k == Key::None) return std::nullopt;
    for (int i = 0; i < kActionCount; ++i)
        for (Key bound : keys_[size_t(i)])
            if (bound == k) return Action(i);
    return std::nullopt;
}

std::optional<Action> KeyBindings::actionOf(PadButton b) const {
    if (b == PadButton::None) return std::nullopt;
    for (int i = 0; i < kActionCount; ++i)
        if (pads_[size_t(i)] == b) return Action(i);
    return std::nullopt;
}

// A button that a already has is bound again without complaint. holder is written only with Taken.
// Since None is reserved, an action can lose its button through the settings but not through this
// call.
KeyBindings::Outcome KeyBindings::rebind(Action a, PadButton button, std::optional<Action>* holder) {
    if (reserved(button)) return Outcome::Reserved;
    const std::optional<Action> has = actionOf(button);
    if (has && *has != a) {
        if (holder) *holder = has;
        return Outcome::Taken;
    }
    pads_[size_t(a)] = button;
    return Outcome::Bound;
}

// The old first key is dropped unless the new one was second. From {W, Up}, binding Up gives {Up,
// W}, while binding a free key K gives {K, Up}.
KeyBindings::Outcome KeyBindings::rebind(Action a, Key key, std::optional<Action>* holder) {
    if (reserved(key)) return Outcome::Reserved;
    const std::optional<Action> has = actionOf(key);
    if (has && *has != a) {
        if (holder) *holder = has;
        return Outcome::Taken;
    }
    Keys& k = keys_[size_t(a)];
    // The key already second: the two swap, so the action keeps both.
    if (k[1] == key) k[1] = k[0];
    k[0] = key;
    return Outcome::Bound;
}

// The order within a pair counts: {Up, W} for walking up is no longer the default.
bool KeyBindings::isDefault() const {
    const KeyBindings defaults;
    return keys_ == defaults.keys_ && pads_ == defaults.pads_;
}

// Works on a fresh set of defaults and assigns it to this object at the end, so earlier rebindings
// do not survive a read and an absent setting means the default.
void KeyBindings::read(const Settings& settings, Log& log) {
    KeyBindings read;
    for (int i = 0; i < kActionCount; ++i) {
        const std::string key = settingKey(Action(i));
        const Json value = settings.get(key);
        if (value.is_null()) continue;
        Keys keys{Key::None, Key::None};
        // A list replaces both places: ["Up"] gives {Up, None}, without the default W. An empty
        // list, a third name, a reserved key or the same key twice fails, and the action keeps its
        // default pair.
        bool ok = value.is_array() && !value.empty() && value.size() <= keys.size();
        for (size_t n = 0; ok && n < value.size(); ++n) {
            const std::optional<Key> k = value[n].is_string() ? parseKey(value[n].get<std::string>()) : std::nullopt;
            ok = k && !reserved(*k) && (n == 0 || *k != keys[0]);
            if (ok) keys[n] = *k;
        }
        if (!ok) {
            log.warning("Settings: {} is {}; expected a list of one or two different key names (\"W\", \"Up\", "
                        "\"Space\"...; not Enter, Tab, Alt or F11), so the default keys are kept",
                        key, value.dump());
            continue;
        }
        read.keys_[size_t(i)] = keys;
    }
    // Clashes are looked for once all the lists are in, so two actions may trade keys. A clash
    // with a default counts as well: walkUp set to ["A"] alone collides with walkLeft, which still
    // has A.
    for (int i = 0; i < kActionCount; ++i)
        for (Key k : read.keys_[size_t(i)]) {
            // actionOf names the first holder, so the test trips when the loop reaches the second
            // one. Unused places give nullopt and pass.
            const std::optional<Action> first = read.actionOf(k);
            if (first && int(*first) != i) {
                log.warning("Settings: the key {} is given to both {} and {}, so every key keeps its default",
                            keyName(k), settingKey(*first), settingKey(Action(i)));
                *this = KeyBindings();
                return;
            }
        }
    // readPads may have changed some buttons of read before it found a clash, so they are all put
    // back here.
    if (!read.readPads(settings, log)) read.pads_ = KeyBindings().pads_;
    *this = read;
}

// Writes straight into pads_ and returns false when a button is given twice; the caller must then
// restore the defaults.
bool KeyBindings::readPads(const Settings& settings, Log& log) {
    for (int i = 0; i < kActionCount; ++i) {
        const std::string key = padSettingKey(Action(i));
        const Json value = settings.get(key);
        if (value.is_null()) continue;
        const std::string name = value.is_string() ? value.get<std::string>() : "";
        // "None" is a proper choice here, an action without a button, so it is accepted before the
        // name is looked up.
        const std::optional<PadButton> b = name == "None" ? PadButton::None : parsePadButton(name);
        if (!b || *b == PadButton::Start) {
            log.warning("Settings: {} is {}; expected a game controller button (A, B, X, Y, Back, LB, RB) or \"None\", "
                        "so its default is kept",
                        key, value.dump());
            continue;
        }
        pads_[size_t(i)] = *b;
    }
    // Several actions may have None, for which actionOf finds nothing. With pawLeftPad set to B
    // and pawRightPad absent, the default B of pawRight makes the clash.
    for (int i = 0; i < kActionCount; ++i) {
        const std::optional<Action> first = actionOf(pads_[size_t(i)]);
        if (first && int(*first) != i) {
            log.warning("Settings: the pad button {} is given to both {} and {}, so every pad button keeps its default",
                        padButtonName(pads_[size_t(i)]), padSettingKey(*first), padSettingKey(Action(i)));
            return false;
        }
    }
    return true;
}

// Unused places are left out, so pawLeft becomes ["Q"]. The first place always holds a key, so the
// list has one or two names, as read expects.
std::vector<std::pair<std::string, Json>> KeyBindings::settingValues() const {
    std::vector<std::pair<std::string, Json>> out;
    for (int i = 0; i < kActionCount; ++i) {
        Json list = Json::array();
        for (Key k : keys_[size_t(i)])
            if (k != Key::None) list.push_back(std::string(keyName(k)));
        out.emplace_back(settingKey(Action(i)), std::move(list));
    }
    for (int i = 0; i < kActionCount; ++i)
        out.emplace_back(padSettingKey(Action(i)), std::string(padButtonName(pads_[size_t(i)])));
    return out;
}

// The defaults are built once and last until the program ends, so a reference to them stays valid.
const KeyBindings& KeyBindings::of(const Engine& e) {
    static const KeyBindings defaults;
    const KeyBindings* own = e.service<KeyBindings>();
    return own ? *own : defaults;
}

}  // namespace engine
