/*
 * Keeps a button's keyboard and pad shortcuts equal to the current bindings of one named action.
 * It compares them at every update, so a changed binding reaches the button without a
 * notification.
 */
#include "menu/BoundShortcut.h"

#include "engine/core/Log.h"
#include "engine/data/KeyBindings.h"

void BoundShortcut::start() {
    if (!button) button = getComponent<engine::Button>();
    if (!button) log().error("[BoundShortcut] {}: no Button on the object", gameObject()->path());
    if (!engine::KeyBindings::parseAction(action))
        log().error("[BoundShortcut] {}: unknown action \"{}\" (walkUp, walkDown, walkLeft, walkRight, pawLeft, "
                    "pawRight, pause)", gameObject()->path(), action);
}

// Only the action's first key is used. With no button or an unknown action, which start() logs,
// nothing is set.
void BoundShortcut::update() {
    const std::optional<engine::Action> a = engine::KeyBindings::parseAction(action);
    if (!button || !a) return;
    const engine::Key key = engine::KeyBindings::of(engine()).keys(*a)[0];
    if (button->shortcut != key) button->setShortcut(key);
    const engine::PadButton pad = engine::KeyBindings::of(engine()).pad(*a);
    if (button->padShortcut != pad) button->setPadShortcut(pad);
}
