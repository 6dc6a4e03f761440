/*
 * Turns pointer events into a held state and clicks, and eases the tint after that state. The
 * pointer handlers only record who holds the button; uiUpdate moves pressAmount_ and
 * disabledAmount_ towards their targets, and applyLooks mixes the colours from them. Clicks go
 * through press, which checks interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine {

namespace {
Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Stops at the target: 0.9 towards 1 with a step of 0.2 gives 1, not 1.1.
float approach(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}
}  // namespace

const EnumInfo& keyEnum() {
    // The names Input writes come first, so a key is written back by its own
    // name; then the other spellings Input reads.
    std::vector<std::pair<std::string, Key>> members;
    for (int i = 0; i < int(Key::Count); ++i) members.emplace_back(std::string(keyName(Key(i))), Key(i));
    for (const char* alias : {"Esc", "Return", "UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Control"})
        if (std::optional<Key> key = parseKey(alias)) members.emplace_back(alias, *key);
    return reflectEnum<Key>("Key", std::move(members));
}

void Button::awake() {
    // Starts at the end value, so a button that wakes disabled does not fade into that look.
    disabledAmount_ = interactable ? 0 : 1;
    applyLooks();
}

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return getComponent<Graphic>();
}

void Button::press() {
    if (!interactable) return;
    onClick();
}

void Button::onEnable() {
    PointerHandler::onEnable();
    if (ui() && (shortcut != Key::None || padShortcut != PadButton::None)) ui()->addShortcut(*this);
}

void Button::setShortcut(Key key) {
    shortcut = key;
    if (!ui()) return;
    // The registration goes only when neither a key nor a pad button is left.
    if (key == Key::None && padShortcut == PadButton::None) ui()->removeShortcut(*this);
    else ui()->addShortcut(*this);
}

void Button::setPadShortcut(PadButton pad) {
    padShortcut = pad;
    // Passes the unchanged key, so that setShortcut brings the registration up to date.
    setShortcut(shortcut);
}

void Button::onDisable() {
    if (ui()) ui()->removeShortcut(*this);
    // A button disabled while held comes back at rest.
    held_ = false;
    pressAmount_ = 0;
    applyLooks();
    PointerHandler::onDisable();
}

void Button::pointerDown(const PointerEvent& e) {
    // The first pointer keeps the button; a second finger is ignored until that one lets go.
    if (!interactable || held_) return;
    held_ = true;
    heldBy_ = e.pointerId;
}

void Button::pointerUp(const PointerEvent& e) {
    if (held_ && heldBy_ == e.pointerId) held_ = false;
}

void Button::pointerCancel(const PointerEvent& e) { pointerUp(e); }

void Button::pointerClick(const PointerEvent& e) {
    // heldBy_ keeps its value after pointerUp, so a click that follows the release still matches.
    if (heldBy_ != e.pointerId) return;
    press();
}

void Button::beforeLayout() { applyLooks(); }

void Button::uiUpdate(float dt) {
    // With a fade of 0.08 s, a frame of 0.016 s moves the amounts by 0.2; without a fade they
    // jump.
    const float step = fadeDuration > 0 ? dt / fadeDuration : 1;
    pressAmount_ = approach(pressAmount_, held_ && interactable ? 1.0f : 0.0f, step);
    disabledAmount_ = approach(disabledAmount_, interactable ? 0.0f : 1.0f, step);
    applyLooks();
}

void Button::applyLooks() {
    Graphic* g = graphic();
    if (!g) return;
    Color tint = mix(normalColor, pressedColor, pressAmount_);
    // Mixed in last, so at 1 the disabled colour hides the press tint completely.
    tint = mix(tint, disabledColor, disabledAmount_);
    g->setTint(tint);
}

}  // namespace engine
