/*
 * Lets the player try, buy and apply fur colours. mat is the colour on trial and active the one to
 * return to: mat_set() changes the trial alone, buy() and apply() make it the worn colour and
 * save, and exit() puts active back on.
 */
#include "menu/Skin.h"

#include "assets/FurColour.h"
#include "engine/core/Log.h"
#include "menu/AnimMenu.h"
#include "state/SaveS.h"

#include <string>

using S = StaticValues;

void Skin::start() {
    for (int c : S::buying) log().info("{}", c);
    active = colour(S::Color);
    dress(active);
    if (buy_btn) buy_btn->setActive(false);
}

void Skin::mat_set(int m) {
    mat = m;
    dress(colour(m));
    // Each entry that differs shows the buy button, and a match swaps to the apply button and
    // stops. With buying {0, 2} and m = 2, entry 0 shows buy, then entry 2 turns it into apply.
    for (int c : S::buying) {
        if (c == m) {
            if (buy_btn) buy_btn->setActive(false);
            if (Apply_btn) Apply_btn->setActive(true);
            return;
        }
        if (buy_btn) buy_btn->setActive(true);
        if (Apply_btn) Apply_btn->setActive(false);
    }
}

void Skin::buy() {
    // No coins go on a colour the panel cannot show.
    if (S::coins < kPrice || !colour(mat)) return;
    S::coins -= kPrice;
    dress(colour(mat));
    close();
    // Recorded as bought and worn before the save, so the coins and the colour are stored
    // together.
    S::buying.push_back(mat);
    active = colour(mat);
    S::Color = mat;
    SaveS::Save();
}

void Skin::apply() {
    dress(colour(mat));
    close();
    active = colour(mat);
    S::Color = mat;
    SaveS::Save();
}

void Skin::exit() {
    dress(active);
    if (buy_btn) buy_btn->setActive(false);
}

std::shared_ptr<const engine::Material> Skin::colour(int m) {
    if (m >= 0 && size_t(m) < materials.size()) return materials[size_t(m)];
    log().warning("Skin: no fur colour {} (the panel has {})", m, materials.size());
    return nullptr;
}

void Skin::dress(const std::shared_ptr<const engine::Material>& material) {
    // A null material, which colour() returns for an unknown number, leaves the present fur on.
    if (cat && material) dressFur(*cat, material);
}

void Skin::close() {
    if (AnimMenu::menu) AnimMenu::menu->CloseSkin();
}
