/*
 * Registers the language and text types with the engine, once, however often it is called.
 */
#include "i18n/I18nTypes.h"

#include "i18n/elemets.h"
#include "i18n/exit.h"
#include "i18n/lang_static.h"
#include "i18n/language.h"
#include "i18n/menu_lang.h"
#include "i18n/Privacy.h"
#include "i18n/set_lang.h"
#include "i18n/translate.h"
#include "i18n/txxt.h"

void registerI18nTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    engine::registerType<elemets>();
    // Here the word class is needed: a bare exit would name the C library's function, which is no
    // type for the template.
    engine::registerType<class exit>();
    engine::registerType<lang_static>();
    engine::registerType<language>();
    engine::registerType<menu_lang>();
    engine::registerType<Privacy>();
    engine::registerType<set_lang>();
    engine::registerType<translate>();
    engine::registerType<txxt>();
}
