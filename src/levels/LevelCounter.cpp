/*
 * Pops a counter panel in for Level6, Level8 and RatHunt.
 */
#include "levels/LevelCounter.h"

#include "engine/core/GameObject.h"
#include "tween/MicroTween.h"

void popInCounter(engine::RectTransform& panel) {
    engine::Transform& t = *panel.transform();
    // Shrunk before activation, so the panel does not appear at its old size.
    MicroTween::Scale(t, engine::vec3(0), 0, MicroTween::EaseType::Linear);
    panel.gameObject()->setActive(true);
    MicroTween::Scale(t, engine::vec3(1), 0.5f, MicroTween::EaseType::Linear);
}
