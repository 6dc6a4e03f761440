/*
 * Sends a rat from one randomly chosen place to another until a hit ends its life. fixedUpdate
 * steers and picks the next place on arrival; getDam, reached through Controller::ratHit, stops
 * that loop for good and starts the delayed ending.
 */
#include "enemies/Rat.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "player/Controller.h"

using namespace engine;

void Rat::awake() {
    Ref<Rat> self = this;
    hitListener_ = Controller::ratHit.add([self](GameObject& ratParent) {
        Rat* me = self.get();
        // The hit event is shared by all rats, so each reacts only when the struck object carries
        // this very component.
        if (me && ratParent.getComponent<Rat>() == me) me->getDam();
    });
}

void Rat::onDestroy() { Controller::ratHit.remove(hitListener_); }

void Rat::start() { choosePlace(); }

void Rat::choosePlace() {
    if (pos.empty()) {
        selected_pos = nullptr;
        return;
    }
    // With one place, the range [0, 0) still yields its only entry.
    selected_pos = pos[size_t(random().range(0, int(pos.size()) - 1))];
}

void Rat::fixedUpdate() {
    if (!life || !rat || !selected_pos) return;
    const vec3 goal = selected_pos->position();
    rat->setDestination(goal);
    // Within 1 unit counts as arrived; the same place may be drawn again.
    if (glm::distance(rat->transform()->position(), goal) < 1) choosePlace();
}

void Rat::getDam() {
    life = false;
    transform()->setParent(nullptr);
    if (rat) rat->speed = 0;
    else log().info("rat speed");
    if (ratVisible) ratVisible->setActive(false);
    if (fx) fx->setActive(true);
    else log().info("rat fx");
    // Removal comes after 1 second, before wait activates its object at 3.
    if (rat) destroy(rat.get(), 1);
    startRoutine(wait());
}

Routine Rat::wait() {
    co_await waitSeconds(3);
    if (on) on->setActive(true);
}
