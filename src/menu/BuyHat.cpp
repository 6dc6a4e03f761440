/*
 * Trying a hat on changes only the kitten's template and the buttons; S::hatkey changes when a hat
 * is bought or worn, and both are saved at once. select(int) checks the number and stores it in
 * current_num, which buy_hat() and the parameterless select() then act on.
 */
#include "menu/BuyHat.h"

#include "assets/TemplateSwitcher.h"
#include "engine/core/Log.h"
#include "menu/ShopItems.h"
#include "state/SaveS.h"

using S = StaticValues;

void BuyHat::start() { instance = this; }

void BuyHat::select(int num) {
    if (num < 0 || size_t(num) >= hat.size()) {
        log().warning("BuyHat: no hat {} (the shop has {})", num, hat.size());
        return;
    }
    current_num = num;
    if (TemplateSwitcher::Instance) TemplateSwitcher::Instance->SwitchTemplate(hat[size_t(num)].key);
    const bool owned = shop::owned(S::hat_buyed, num);
    if (apply) apply->setActive(owned);
    if (buy) buy->setActive(!owned);
    if (!owned && buyText) buyText->text = shop::priceText(hat[size_t(num)].price);
}

void BuyHat::buy_hat() {
    // Checked again because current_num starts at 0 even when the shop lists no hats, and a file
    // can set it.
    if (current_num < 0 || size_t(current_num) >= hat.size()) return;
    const hatPrice& h = hat[size_t(current_num)];
    if (S::coins < h.price) return;
    S::coins -= h.price;
    shop::own(S::hat_buyed, current_num);
    S::hatkey = h.key;
    if (buy) buy->setActive(false);
    // Saved at once like every other purchase: coins paid for a hat are never
    // lost to a crash before the next save.
    SaveS::Save();
}

void BuyHat::select() {
    if (current_num < 0 || size_t(current_num) >= hat.size()) return;
    S::hatkey = hat[size_t(current_num)].key;
    SaveS::Save();
}

void BuyHat::exit() {
    auto* switcher = TemplateSwitcher::Instance.get();
    if (!switcher) return;
    // An unset key and an empty one both mean no hat, so the tried one is taken off.
    if (S::hatkey && !S::hatkey->empty())
        switcher->SwitchTemplate(*S::hatkey);
    else
        switcher->DestroyCurrentInstance();
}
