#include "levels/CityLevel.h"

#include "enemies/CarSpawner.h"
#include "engine/core/Log.h"
#include "levels/GameController.h"
#include "player/Controller.h"

using namespace engine;

void endCityLevel(const Ref<GameObject>& arrow, bool inf) {
    if (arrow) arrow->setActive(false);
    if (GameController::instance) GameController::instance->ShowFinish(true, inf);
    if (Controller::instance) Controller::instance->moveStan = true;
}

void startTraffic(const Component& caller) {
    if (CarSpawner::instance) CarSpawner::instance->Spawn();
    else caller.log().warning("{}: the scene has no CarSpawner; no traffic", caller.gameObject()->name());
}
