/*
 * Each frame sends the agent to the target's present position, then either strikes or keeps
 * running. A strike returns early with the speed at zero; the next frame restores it, while kd
 * blocks another blow until cooldown() ends.
 */
#include "enemies/Boy_Attack.h"

#include "engine/core/Engine.h"
#include "player/HP.h"

using namespace engine;

void Boy_Attack::update() {
    if (!target) return;
    const vec3 kitten = target->position();
    if (agent) agent->setDestination(kitten);
    HP* hp = target->gameObject()->getComponent<HP>();
    if (!kd && hp && glm::distance(transform()->position(), kitten) < 1 && hp->hp >= 0) {
        startRoutine(cooldown());
        if (agent) agent->speed = 0;
        if (anim) {
            anim->setBool("run", false);
            anim->setTrigger("Attack");
        }
        hp->dead(1);
        return;
    }
    if (agent) agent->speed = speed;
    if (anim) anim->setBool("run", true);
}

Routine Boy_Attack::cooldown() {
    kd = true;
    co_await waitSeconds(1);
    kd = false;
}
