/*
 * Breaks a prop when an object tagged Player collides with it or when des() is called.
 */
#include "player/Damage.h"

#include "engine/physics/Collision.h"

using namespace engine;

// Seconds a broken prop stays in the scene.
static constexpr double kBrokenLifetime = 5;

void Damage::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag("Player")) des();
}

void Damage::des() {
    if (fire) fire->setActive(true);
    // The removal is delayed, so the swaps and the unparenting below still act on a live object.
    destroy(gameObject(), kBrokenLifetime);
    for (auto& o : off)
        if (o) o->setActive(false);
    for (auto& o : on)
        if (o) o->setActive(true);
    transform()->setParent(nullptr);
}
