#pragma once
// What the city level scripts share: ending a level (the arrow hidden, the
// result screen, the kitten stopped; time keeps running) and starting the
// scene's traffic.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Hides arrow (when set), shows the won result (inf: free mode, no story
// progress) and stops the kitten.
void endCityLevel(const engine::Ref<engine::GameObject>& arrow, bool inf = false);

// CarSpawner::instance->Spawn(); a scene without a spawner is logged by caller.
void startTraffic(const engine::Component& caller);
