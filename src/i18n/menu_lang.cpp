/*
 * Writes the lang_static texts into the menu's labels once, in start, so a later language change
 * is not picked up here; unset labels are skipped.
 */
#include "i18n/menu_lang.h"

#include "engine/core/Engine.h"
#include "i18n/lang_static.h"

namespace {

void fill(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void menu_lang::start() {
    fill(speed, lang_static::speed);
    fill(upgrade, lang_static::upgrade);
    fill(skin, lang_static::skin);
    fill(buy, lang_static::Buy);
    fill(health, lang_static::health);
}

void menu_lang::update() { engine().time().timeScale = 1; }
