#include "enemies/Rat.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "player/GameHooks.h"

using namespace engine;

namespace {

// The kitten's paw and touch reach a rat through this hook.
const bool hookInstalled = [] {
    GameHooks::ratHit = [](GameObject& ratParent) {
        if (Rat* r = ratParent.getComponent<Rat>()) r->getDam();
    };
    return true;
}();

}  // namespace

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
    if (rat) destroy(rat.get(), 1);
    startRoutine(wait());
}

Routine Rat::wait() {
    co_await waitSeconds(3);
    if (on) on->setActive(true);
}
