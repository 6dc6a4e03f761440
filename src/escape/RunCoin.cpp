/*
 * Spins a coin by frame time; a touch by the "Player" object counts it, then hides it.
 */
#include "escape/RunCoin.h"

#include "audio/SoundController.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "levels/GameController.h"

using namespace engine;

// With spin 180, a frame of 1/60 s turns it 3 degrees.
void RunCoin::update() { transform()->rotate(vec3(0, 1, 0), spin * float(time().deltaTime), Space::World); }

void RunCoin::onTriggerEnter(Collider& other) {
    if (!other.gameObject()->compareTag("Player")) return;
    if (GameController::instance) GameController::instance->coin += 1;
    if (SoundController* sound = SoundController::instance.get()) sound->play("coin");
    gameObject()->setActive(false);
}
