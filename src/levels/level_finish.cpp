/*
 * Ends a level in two stages: arrival shows the result at once and stops game time a second later,
 * and Menu() then banks the coins and leaves.
 */
#include "levels/level_finish.h"

#include "engine/core/Engine.h"
#include "engine/core/Saturating.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/Collider.h"
#include "levels/GameController.h"
#include "state/SaveS.h"

using namespace engine;

void level_finish::awake() { instance = this; }

void level_finish::onTriggerEnter(Collider& other) {
    if (!sausage || !other.gameObject()->compareTag("Player")) return;
    if (particl) particl->setActive(true);
    if (GameController::instance) GameController::instance->ShowFinish(true, false);
    arrived(*other.gameObject());
    startRoutine(freeze());
}

Routine level_finish::freeze() {
    co_await waitSeconds(1);
    engine().time().timeScale = 0;
}

void level_finish::Menu() {
    // The sum stops at the integer limit instead of overflowing, and it is saved before the boot
    // scene is asked for.
    StaticValues::coins = engine::saturatingAdd(StaticValues::coins, coin);
    SaveS::Save();
    if (auto* scenes = engine().service<SceneManager>()) scenes->loadScene(0);
}
