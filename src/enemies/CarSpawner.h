#pragma once
// CarSpawner: puts the street cars of a city scene on the road. Each car of
// a Spawn() gets a template drawn at random and a route drawn from the
// spawn points (each point's child 0 or 1, one travel direction for the
// whole route); the point a car starts from is used up, so no two cars
// ever start at the same place.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/data/TemplateRef.h"

#include <vector>

class CarSpawner : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> points;  // spawn points; children: one waypoint per direction
    int spawnCount = 0;                                   // cars per Spawn()
    std::vector<engine::TemplateRef> cars;                // the car models, each with CarMovement
    static inline engine::Ref<CarSpawner> instance;       // the spawner of the current scene

    // Chance in 100 that a spawn point joins a route in one pass.
    static constexpr int kJoinChance = 30;
    // A route shorter than this gets one more pass.
    static constexpr size_t kShortRoute = 3;

    // Becomes the scene's spawner and listens for the level script's call
    // (CityLevel::trafficStarts).
    void awake() override;
    void onDestroy() override;

    void Spawn();
    // A route for travel direction d, consuming random draws as Spawn does.
    std::vector<engine::Ref<engine::Transform>> drawRoute(int d);
    // A copy of car at the route's first waypoint, driving the route.
    engine::GameObject* spawnCar(const engine::TemplateRef& car, const std::vector<engine::Ref<engine::Transform>>& point);

private:
    void pass(int d, std::vector<engine::Ref<engine::Transform>>& route);

    uint32_t trafficListener_ = 0;  // place in CityLevel::trafficStarts
};

template <>
inline void engine::registerType<CarSpawner>() {
    engine::reflect<CarSpawner>("CarSpawner")
        .field("points", &CarSpawner::points)
        .field("spawnCount", &CarSpawner::spawnCount)
        .field("cars", &CarSpawner::cars)
        .method("Spawn", &CarSpawner::Spawn);
    engine::Statics::add("CarSpawner", [] { CarSpawner::instance = nullptr; });
}
