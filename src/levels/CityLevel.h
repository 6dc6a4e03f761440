#pragma once
// What the city level scripts share: ending a level (the arrow hidden, the
// result screen, the kitten stopped; time keeps running) and starting the
// scene's traffic.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

struct CityLevel {
    // A level script wants the street cars on the road: the scene's
    // CarSpawner (CarSpawner.instance) listens and spawns them.
    static inline engine::Event<> trafficStarts;
};

// Hides arrow (when set), shows the won result (inf: free mode, no story
// progress) and stops the kitten: the Controller above caller's object, else
// Controller.instance (as the finish zone stops it, level_finish::arrived).
void endCityLevel(const engine::Component& caller, const engine::Ref<engine::GameObject>& arrow, bool inf = false);

// Starts the street cars; a scene without a spawner is logged for caller.
void startTraffic(const engine::Component& caller);
