/*
 * Gives level scripts one call to end a level and one to start traffic. A missing arrow or
 * GameController is skipped, but caller must have an object. ShowFinish ignores repeats, while the
 * arrow and arrived steps run again.
 */
#include "levels/CityLevel.h"

#include "engine/core/Log.h"
#include "levels/GameController.h"
#include "levels/level_finish.h"

using namespace engine;

void endCityLevel(const Component& caller, const Ref<GameObject>& arrow, bool inf) {
    if (arrow) arrow->setActive(false);
    if (GameController::instance) GameController::instance->ShowFinish(true, inf);
    level_finish::arrived(*caller.gameObject());
}

void startTraffic(const Component& caller) {
    if (CityLevel::trafficStarts.empty())
        caller.log().warning("{}: the scene has no CarSpawner; no traffic", caller.gameObject()->name());
    else
        CityLevel::trafficStarts();
}
