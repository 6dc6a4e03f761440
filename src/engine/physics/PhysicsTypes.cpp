/*
 * Registers the physics component types with one registerType call per class; a function-local
 * flag, set before the first of those calls, turns later calls into no-ops, so callers need not
 * agree on who goes first.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void registerPhysicsTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    registerType<Collider>();
    registerType<BoxCollider>();
    registerType<CapsuleCollider>();
    registerType<CharacterController>();
    registerType<Rigidbody>();
    registerType<SphereCollider>();
}

}  // namespace engine
