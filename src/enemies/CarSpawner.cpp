/*
 * Builds random routes from the spawn points and places one car copy per successful draw. The
 * level's traffic event reaches Spawn through a listener added in awake and removed in onDestroy.
 * Spawn draws a template, a direction and a route, then removes the starting point from the shared
 * points list, so the pool shrinks with each car and across calls.
 */
#include "enemies/CarSpawner.h"

#include "enemies/CarMovement.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "levels/CityLevel.h"

#include <algorithm>

using namespace engine;

void CarSpawner::awake() {
    instance = this;
    Ref<CarSpawner> self = this;
    trafficListener_ = CityLevel::trafficStarts.add([self] {
        // Only the current spawner answers, once per call.
        if (CarSpawner* me = self.get(); me && instance.get() == me) me->Spawn();
    });
}

void CarSpawner::onDestroy() { CityLevel::trafficStarts.remove(trafficListener_); }

// The draw comes before the null and child checks, so each point uses one random number. Draws 0
// to 29 join.
void CarSpawner::pass(int d, std::vector<Ref<Transform>>& route) {
    for (const Ref<Transform>& point : points) {
        if (random().range(0, 100) >= kJoinChance) continue;
        if (point && d < point->childCount()) route.push_back(point->child(d));
    }
}

std::vector<Ref<Transform>> CarSpawner::drawRoute(int d) {
    std::vector<Ref<Transform>> route;
    pass(d, route);
    // A second pass can append a waypoint already on the route. Two waypoints trigger it, three do
    // not.
    if (route.size() < kShortRoute) pass(d, route);
    return route;
}

void CarSpawner::Spawn() {
    for (int made = 0; made < spawnCount; ++made) {
        if (cars.empty()) {
            log().warning("CarSpawner: no car templates to spawn");
            return;
        }
        const TemplateRef& car = cars[size_t(random().range(0, int(cars.size())))];
        const int d = random().range(0, 2);
        std::vector<Ref<Transform>> route = drawRoute(d);
        // An empty route costs this car its turn, so fewer than spawnCount may appear.
        if (route.empty()) continue;
        Transform* start = route[0]->parent();
        points.erase(std::remove_if(points.begin(), points.end(),
                                    [start](const Ref<Transform>& p) { return p.get() == start; }),
                     points.end());
        spawnCar(car, route);
    }
}

GameObject* CarSpawner::spawnCar(const TemplateRef& car, const std::vector<Ref<Transform>>& point) {
    if (!car || point.empty() || !point[0]) return nullptr;
    GameObject* copy = car->instantiate(scene(), point[0]->position(), point[0]->rotation());
    if (CarMovement* movement = copy->getComponent<CarMovement>()) movement->waypoints = point;
    else log().warning("CarSpawner: the car template \"{}\" has no CarMovement", car.key());
    return copy;
}
