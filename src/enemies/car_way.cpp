/*
 * Answers the player's contact with damage and a timed halt. onTriggerEnter starts the routine
 * stop unless one is under way, and stop keeps the speeds it zeroes in members so that onDisable
 * can restore them.
 */
#include "enemies/car_way.h"

#include "enemies/NodeScript.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "player/HP.h"

using namespace engine;

void car_way::onTriggerEnter(Collider& other) {
    if (!other.gameObject()->compareTag("Player")) return;
    if (HP* hp = other.gameObject()->getComponentInParent<HP>()) hp->dead(1);
    if (!halting_) startRoutine(stop());
}

Routine car_way::stop() {
    halting_ = true;
    co_await waitSeconds(kRollOn);
    if (Car && !Car->NodesProperties.empty() && Car->NodesProperties[0].Node)
        if (NodeScript* first = Car->NodesProperties[0].Node->getComponent<NodeScript>()) {
            haltedNode_ = first;
            haltedNodeSpeed_ = first->Speed;
            first->Speed = 0;
            co_await waitSeconds(kHalt);
            // Tested again because the node may have been destroyed during the wait; the same goes
            // for Animator below.
            if (haltedNode_) haltedNode_->Speed = haltedNodeSpeed_;
            haltedNode_ = nullptr;
        }
    // Runs after the path's halt has ended, so a car with both takes 0.7 + 2 + 2 = 4.7 s before a
    // new halt can start.
    if (Animator) {
        animatorHalted_ = true;
        haltedAnimatorSpeed_ = Animator->speed;
        Animator->speed = 0;
        co_await waitSeconds(kHalt);
        if (Animator) Animator->speed = haltedAnimatorSpeed_;
        animatorHalted_ = false;
    }
    halting_ = false;
}

void car_way::onDisable() {
    if (haltedNode_) haltedNode_->Speed = haltedNodeSpeed_;
    haltedNode_ = nullptr;
    if (animatorHalted_ && Animator) Animator->speed = haltedAnimatorSpeed_;
    animatorHalted_ = false;
    halting_ = false;
}
