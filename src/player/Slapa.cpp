/*
 * Doubles the move_speed of a Player-tagged object that touches the trigger, then leaves the rest
 * to a routine that takes the pick-up out of play, waits, and halves the speed again. The object
 * itself is destroyed last, because the routine still reads its fields after the wait.
 */
#include "player/Slapa.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "player/CharacterControls.h"

using namespace engine;

void Slapa::fixedUpdate() { transform()->rotate(kUp, 3.0f, Space::World); }

void Slapa::onTriggerEnter(Collider& other) {
    if (!other.gameObject()->compareTag("Player")) return;
    obj = other.gameObject();
    auto* controls = obj->getComponent<CharacterControls>();
    if (!controls) return;
    controls->move_speed *= 2;
    startRoutine(timer());
}

Routine Slapa::timer() {
    if (instruction) {
        instruction->gameObject()->setActive(true);
        instruction->text = "Speed x2";
    }
    // Gone from sight and from physics at once, so nobody takes it twice.
    if (auto* collider = getComponent<Collider>()) {
        collider->setEnabled(false);
        destroy(collider);
    }
    if (auto* mesh = getComponent<MeshRenderer>()) destroy(mesh);
    co_await waitSeconds(seconds);
    if (instruction) {
        instruction->text.clear();
        instruction->gameObject()->setActive(false);
    }
    // Looked up again, since the character may have gone during the wait.
    if (obj)
        if (auto* controls = obj->getComponent<CharacterControls>()) controls->move_speed *= 0.5f;
    destroy(gameObject());
}
