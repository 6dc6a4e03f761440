/*
 * Runs the hunt on two independent tracks: a routine times the traffic and the arrow, while
 * trigger contacts advance count, which picks the next step. Neither waits for the other, so a
 * sausage can be found before the arrow shows.
 */
#include "levels/SausageHunt.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "levels/CityLevel.h"
#include "levels/PopUp.h"
#include "levels/strelka.h"

using namespace engine;

void SausageHunt::start() {
    PopUp::hint(*this, texts().begin);
    startRoutine(levelRoutine());
}

Routine SausageHunt::levelRoutine() {
    co_await waitSeconds(1);
    startTraffic(*this);
    co_await waitSeconds(9);
    if (strelka) strelka->setActive(true);
}

void SausageHunt::aimAt(const Ref<GameObject>& sausage) {
    if (!strelka || strelka->transform().childCount() == 0) return;
    // The leading :: picks the class, because the member of the same name hides it here.
    if (auto* arrow = strelka->transform().child(0)->gameObject()->getComponent<::strelka>())
        arrow->target_sausage = sausage ? &sausage->transform() : nullptr;
}

void SausageHunt::onTriggerEnter(Collider& other) {
    if (!other.gameObject()->compareTag("Finish")) return;
    // Holds the count before this touch: the first gives 0 and leaves count at 1, and a fourth
    // gives 3, which matches no branch.
    const int found = count++;
    if (found == 0) {
        PopUp::hint(*this, texts().second);
        aimAt(two);
        if (two) two->setActive(true);
    } else if (found == 1) {
        PopUp::hint(*this, texts().third);
        aimAt(three);
        if (three) three->setActive(true);
    } else if (found == 2) {
        endCityLevel(*this, strelka);
    }
}
