/*
 * Copies four texts from language into those labels that are set, at start.
 */
#include "i18n/elemets.h"

#include "i18n/language.h"

void elemets::start() {
    if (exit) exit->text = language::exit;
    if (fail) fail->text = language::level_fail;
    if (finish) finish->text = language::level_finish;
    if (intro) intro->text = language::skip_intro;
}
