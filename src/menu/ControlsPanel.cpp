/*
 * Lets the player rebind actions, with KeyBindings holding the bindings and this panel only
 * showing and changing them. listen() marks a row as waiting, update() polls for the next press
 * and offers it to rebind(), and refresh() redraws the rows from the bindings. The field listening
 * ties these together: it makes update() poll and refresh() show the prompt. Accepted changes and
 * resets go through remember() to the player's settings file.
 */
#include "menu/ControlsPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/data/DataFolder.h"
#include "engine/data/KeyBindings.h"
#include "engine/data/Settings.h"
#include "i18n/lang_static.h"

using engine::Action;
using engine::Key;
using engine::KeyBindings;

namespace {

// The table is indexed by the action's number, so its order must match the Action enum. It holds
// pointers to the strings, so a text changed later in lang_static is seen here.
const std::string& actionText(Action a) {
    static const std::string* const texts[engine::kActionCount] = {
        &lang_static::controls_walk_up,   &lang_static::controls_walk_down, &lang_static::controls_walk_left,
        &lang_static::controls_walk_right, &lang_static::controls_paw_left,  &lang_static::controls_paw_right,
        &lang_static::controls_pause};
    return *texts[int(a)];
}

void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void ControlsPanel::start() {
    // A wrong count is only logged: the loops here and in refresh() stop at the shorter of the
    // list and kActionCount, so rows without a label are left out.
    if (names.size() != size_t(engine::kActionCount) || keys.size() != size_t(engine::kActionCount))
        log().error("[ControlsPanel] {}: names and keys need one label per action ({}), not {} and {}",
                    gameObject()->path(), engine::kActionCount, names.size(), keys.size());
    if (!pads.empty() && pads.size() != size_t(engine::kActionCount))
        log().error("[ControlsPanel] {}: pads needs one label per action ({}) or none, not {}", gameObject()->path(),
                    engine::kActionCount, pads.size());
    setText(title, lang_static::controls_title);
    setText(resetLabel, lang_static::controls_reset);
    setText(backLabel, lang_static::controls_back);
    for (size_t i = 0; i < names.size() && i < size_t(engine::kActionCount); ++i) setText(names[i], actionText(Action(i)));
    refresh();
}

void ControlsPanel::show() {
    // Reopening drops a wait left from before, so a row does not take a key the player presses for
    // something else.
    listening = -1;
    setText(message, "");
    refresh();
    if (panel) panel->setActive(true);
}

void ControlsPanel::close() {
    listening = -1;
    if (panel) panel->setActive(false);
}

void ControlsPanel::listen(int row) {
    if (row < 0 || row >= engine::kActionCount) {
        log().error("[ControlsPanel] listen({}): rows go from 0 to {}", row, engine::kActionCount - 1);
        return;
    }
    // Replaces any row already waiting, and refresh() gives that row its keys back.
    listening = row;
    setText(message, "");
    refresh();
}

void ControlsPanel::reset() {
    listening = -1;
    if (auto* bindings = engine().service<KeyBindings>()) {
        bindings->reset();
        remember();
    }
    setText(message, "");
    refresh();
}

void ControlsPanel::update() {
    if (listening < 0) return;
    const engine::Input& in = input();
    Key pressed = Key::None;
    // Stops at the first hit, so of two keys pressed in the same frame the one with the lower enum
    // number counts.
    for (int k = 1; k < int(Key::Count) && pressed == Key::None; ++k)
        if (in.getKeyDown(Key(k))) pressed = Key(k);
    engine::PadButton pad = engine::PadButton::None;
    for (int b = 1; b < int(engine::PadButton::Count) && pad == engine::PadButton::None; ++b)
        if (in.getPadDown(engine::PadButton(b))) pad = engine::PadButton(b);
    // A pad's Start is Enter as well: the button wins, so Start is refused as a pad button.
    if (pad != engine::PadButton::None) pressed = Key::None;
    if (pressed == Key::None && pad == engine::PadButton::None) return;
    const Action action = Action(listening);
    // Cleared before the outcome is known: a refused key ends the wait too, and the player must
    // click the row again to try another.
    listening = -1;
    // Escape gives up waiting (and is the Back button's key).
    if (pressed == Key::Escape) {
        refresh();
        return;
    }
    auto* bindings = engine().service<KeyBindings>();
    if (!bindings) {
        log().error("[ControlsPanel] The game has no key bindings to change");
        return;
    }
    std::optional<Action> holder;
    // rebind() decides whether the press is accepted; holder receives the action that already has
    // it and is read only for Taken.
    const KeyBindings::Outcome outcome =
        pad != engine::PadButton::None ? bindings->rebind(action, pad, &holder) : bindings->rebind(action, pressed, &holder);
    const std::string name = pad != engine::PadButton::None
                                 ? lang_static::controls_pad + " " + std::string(engine::padButtonName(pad))
                                 : std::string(engine::keyName(pressed));
    switch (outcome) {
    case KeyBindings::Outcome::Bound:
        // Only this outcome changed a binding, so only here is the file written.
        setText(message, "");
        remember();
        break;
    case KeyBindings::Outcome::Taken:
        setText(message, name + " " + lang_static::controls_taken + " " + actionText(*holder));
        break;
    case KeyBindings::Outcome::Reserved:
        setText(message, name + " " + lang_static::controls_reserved);
        break;
    }
    refresh();
}

// Rebuilds every row rather than the changed one, since reset() can change them all.
void ControlsPanel::refresh() {
    const KeyBindings& bindings = KeyBindings::of(engine());
    for (size_t i = 0; i < keys.size() && i < size_t(engine::kActionCount); ++i) {
        if (int(i) == listening) {
            setText(keys[i], lang_static::controls_press_key);
            continue;
        }
        std::string shown;
        // Skips empty key slots and puts the separator only between names, so one key reads "W"
        // and two read "W / Up".
        for (Key k : bindings.keys(Action(i)))
            if (k != Key::None) shown += (shown.empty() ? "" : " / ") + std::string(engine::keyName(k));
        setText(keys[i], shown);
    }
    for (size_t i = 0; i < pads.size() && i < size_t(engine::kActionCount); ++i) {
        const engine::PadButton b = bindings.pad(Action(i));
        setText(pads[i], int(i) == listening ? lang_static::controls_pad + " …"
                         : b == engine::PadButton::None ? std::string("–")
                                                        : lang_static::controls_pad + " " + std::string(engine::padButtonName(b)));
    }
}

void ControlsPanel::remember() {
    const auto* bindings = engine().service<KeyBindings>();
    const std::filesystem::path file = engine::DataFolder::userSettingsFile();
    // An empty path means there is no file to write to; the new keys then last only as long as the
    // bindings do.
    if (!bindings || file.empty()) return;
    const auto* settings = engine().service<engine::Settings>();
    // A file refused at the start is left untouched instead of being written over with the new
    // keys.
    if (settings && settings->refused(file)) {
        log().warning("Settings {}: was refused at the start, so the keys chosen are not remembered in it", file.string());
        return;
    }
    engine::rememberPlayerSettings(file, bindings->settingValues(), "the choice of keys", log());
}
