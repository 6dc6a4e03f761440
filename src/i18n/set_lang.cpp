/*
 * Fills the shared language table at creation in two passes: English first, then Russian over it
 * if the device service exists and matches "ru". Otherwise English stays until a listener refills
 * the table.
 */
#include "i18n/set_lang.h"

#include "engine/services/DeviceLanguage.h"
#include "i18n/language.h"

void set_lang::awake() {
    language::en();
    auto* device = engine().service<engine::DeviceLanguage>();
    if (device && device->is("ru")) language::ru();
}

void set_lang::rus() { language::fill(language::Language::Russian); }
void set_lang::eng() { language::fill(language::Language::English); }
void set_lang::spanish() { language::fill(language::Language::Spanish); }
void set_lang::french() { language::fill(language::Language::French); }
void set_lang::port() { language::fill(language::Language::Portuguese); }
