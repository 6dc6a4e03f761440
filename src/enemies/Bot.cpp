/*
 * Each physics step moves the object towards its current waypoint, turns it, spins its parts and
 * picks the next waypoint once it is close. Trigger contacts run beside this and share only the
 * dam flag, which damage() holds for a second to block further hits.
 */
#include "enemies/Bot.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "player/HP.h"

using namespace engine;

void Bot::fixedUpdate() {
    const int count = int(transforms.size());
    if (count == 0) return;
    // A waypoint index set out of range in a scene starts the circuit over.
    if (point < 0 || point >= count) point = 0;
    Transform* waypoint = transforms[size_t(point)].get();
    if (!waypoint) return;
    const float step = float(time().deltaTime);
    const vec3 w = waypoint->position();
    Transform& self = *transform();
    self.setPosition(moveTowards(self.position(), w, speed * step));
    // Measured after the move, which may land exactly on the waypoint; a zero vector has no
    // direction to look in.
    const vec3 toward = w - self.position();
    if (glm::length(toward) > 1e-6f)
        self.setRotation(slerp(self.rotation(), lookRotation(toward), clamp01(speed * step)));
    for (const Ref<Transform>& part : rot)
        if (part) part->rotate(vec3(0, 0, 1), 15, Space::Self);
    // Within one unit counts as reached. With four waypoints, index 3 is followed by 0.
    if (glm::distance(self.position(), w) < 1) point = (point + 1) % count;
}

void Bot::onTriggerEnter(Collider& other) {
    if (!other.gameObject()->compareTag("Player") || dam) return;
    startRoutine(damage());
    if (HP* hp = other.gameObject()->getComponentInParent<HP>()) hp->dead(1);
}

Routine Bot::damage() {
    dam = true;
    co_await waitSeconds(1);
    dam = false;
}
