/*
 * Looks its label up afresh in each physics step, skipping objects without one.
 */
#include "i18n/exit.h"

#include "i18n/language.h"

void exit::fixedUpdate() {
    if (auto* label = getComponent<engine::Text>()) label->text = language::exit;
}
