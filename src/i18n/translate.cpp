/*
 * Looks up the label on its own object, replacing any earlier textGUI, and gives it the text
 * textOf finds.
 */
#include "i18n/translate.h"

void translate::start() {
    textGUI = getComponent<engine::Text>();
    if (!textGUI) {
        log().warning("translate on {}: no text label on the object; nothing to fill", gameObject()->path());
        return;
    }
    if (const std::string* text = textOf(Value)) textGUI->text = *text;
}
