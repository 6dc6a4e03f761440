/*
 * Turns a touch by a Player-tagged object into one of three rewards, picked by the text in zn;
 * each reward ends by destroying the pick-up. Every reference is checked before use, so one left
 * empty drops only its own part of the reward.
 */
#include "player/power_up.h"

#include "audio/SoundController.h"
#include "engine/core/Saturating.h"
#include "engine/physics/Collider.h"
#include "levels/GameController.h"
#include "levels/level_finish.h"
#include "player/HP.h"
#include "state/StaticValues.h"

using namespace engine;

namespace {

void playSound(const char* key) {
    if (SoundController* sound = SoundController::instance.get()) sound->play(key);
}

// Hides and shows an effect so it plays again from its start.
void restart(const Ref<GameObject>& effect) {
    if (!effect) return;
    effect->setActive(false);
    effect->setActive(true);
}

}  // namespace

void power_up::fixedUpdate() { transform()->rotate(kUp, 1.0f, Space::World); }

void power_up::onTriggerEnter(Collider& other) {
    // Taken already: the object goes at the end of the frame.
    if (gameObject()->destroyPending() || !other.gameObject()->compareTag("Player")) return;
    // The match is case-sensitive: a zn of "coin" gives nothing and leaves the pick-up in place.
    if (zn == "sausage") sausage();
    else if (zn == "COIN") coin();
    else if (zn == "HP") hp();
}

void power_up::sausage() {
    if (cat_sausage) cat_sausage->setActive(true);
    restart(smile_good);
    if (finish) finish->sausage = true;
    if (GameController::instance) GameController::instance->sasuage = true;
    playSound("mur");
    destroy(gameObject());
}

void power_up::coin() {
    restart(money_smile);
    if (GameController::instance) GameController::instance->coin = engine::saturatingAdd(GameController::instance->coin, 1);
    playSound("coin");
    destroy(gameObject());
}

void power_up::hp() {
    restart(hp_smile);
    if (health) health->fillAmount = 1;
    // Refills to the maximum in StaticValues, which upgrades can raise above 3; the bar takes a
    // fraction, so it gets 1.
    if (player) player->hp = StaticValues::HP;
    destroy(gameObject());
}
