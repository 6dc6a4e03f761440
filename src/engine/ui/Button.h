#pragma once
// Button: a UI element that runs its click listeners when pressed and
// released over it without dragging.
//
// Looks: while held the button's target graphic is tinted with pressedColor
// and the button with everything on it shrinks to pressScale about its
// centre; a button that is not interactable shows disabledColor and ignores
// pointers (it still blocks them). The looks ease over fadeDuration seconds
// of real time, so they work while the game is paused. The press scale is
// only drawn: hit-testing and the object's own scale are untouched, so tweens
// of localScale and a press can run together.
//
// Shortcut: a button may answer a key as well (Escape on a pause button).
// When the key goes down the button is clicked as a click at its centre
// would click it: only while it is active, interactable, on an enabled
// canvas and not covered there by another element, so of a pause button and
// the open pause panel over it, only the panel's own buttons answer.

#include "engine/core/Input.h"
#include "engine/data/PersistentEvent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Button : public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;                   // null: the first graphic on the button's object
    Color normalColor = Color::white();
    Color pressedColor{0.8f, 0.8f, 0.8f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.55f};
    float pressScale = 0.94f;                     // drawn size while held, share of the rest size
    float fadeDuration = 0.08f;                   // seconds of real time the looks take to change
    Key shortcut = Key::None;                     // key that clicks the button; None: no key does
    // A game controller's button that clicks it as the shortcut key does; set
    // from code (BoundShortcut), as the player's bindings choose it.
    PadButton padShortcut = PadButton::None;

    // Called on every click: the listeners of the scene file, then those added in code.
    PersistentEvent<> onClick;

    // Runs the click as if the player clicked: the listeners, when interactable.
    void press();
    bool held() const { return held_; }
    // 0 at rest, 1 fully pressed (drawn scale and tint follow it).
    float pressAmount() const { return pressAmount_; }
    // The drawn scale about the centre.
    float drawnScale() const { return 1 + (pressScale - 1) * pressAmount_; }
    // Changes the shortcut of a live button (files set the field before it wakes).
    void setShortcut(Key key);
    void setPadShortcut(PadButton pad);
    bool shortcutDown(const Input& in) const { return in.getKeyDown(shortcut) || in.getPadDown(padShortcut); }

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void pointerDown(const PointerEvent& e) override;
    void pointerUp(const PointerEvent& e) override;
    void pointerCancel(const PointerEvent& e) override;
    void pointerClick(const PointerEvent& e) override;
    void beforeLayout() override;
    void uiUpdate(float unscaledDt) override;

private:
    Graphic* graphic() const;
    void applyLooks();

    bool held_ = false;
    int heldBy_ = 0;            // pointer holding the button
    float pressAmount_ = 0;
    float disabledAmount_ = 0;  // 0 interactable, 1 fully disabled look
};

// Keys in files by the names Input reads ("Escape", "Esc", "F1", "7", ...).
const EnumInfo& keyEnum();
template <>
inline void registerType<Button>() {
    keyEnum();
    reflect<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("pressScale", &Button::pressScale)
        .field("fadeDuration", &Button::fadeDuration)
        .field("shortcut", &Button::shortcut)
        .field("onClick", &Button::onClick)
        .method("press", &Button::press);
}

}  // namespace engine
