#pragma once
// Physics test helpers: an engine with a PhysicsWorld, small builders for
// colliders and bodies, and a component that writes down every physics
// event its object gets.

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestEngine.h"

#include <string>
#include <vector>

namespace test {

// Writes "object.hook(other object)" for every physics event into a shared journal.
class EventRecorder : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::vector<engine::Collision> collisions;  // every onCollisionEnter, in order

    void onTriggerEnter(engine::Collider& other) override { write("enter", other.gameObject()->name()); }
    void onTriggerExit(engine::Collider& other) override { write("exit", other.gameObject()->name()); }
    void onCollisionEnter(const engine::Collision& c) override {
        collisions.push_back(c);
        write("collide", c.gameObject ? c.gameObject->name() : "?");
    }

private:
    void write(const char* hook, const std::string& other) {
        if (journal) journal->push_back(gameObject()->name() + "." + hook + "(" + other + ")");
    }
};

class PhysicsTest : public EngineTest {
protected:
    using vec3 = engine::vec3;

    PhysicsTest() : world(engine->addService<engine::PhysicsWorld>()) {}

    engine::GameObject* object(const char* name, vec3 position, engine::Transform* parent = nullptr) {
        engine::GameObject* go = make(name, parent);
        go->transform().setPosition(position);
        return go;
    }
    engine::BoxCollider* box(engine::GameObject* go, vec3 size = vec3(1), bool trigger = false) {
        auto* c = go->addComponent<engine::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    engine::SphereCollider* sphere(engine::GameObject* go, float radius = 0.5f, bool trigger = false) {
        auto* c = go->addComponent<engine::SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return c;
    }
    engine::Rigidbody* body(engine::GameObject* go, bool kinematic = false, bool gravity = true) {
        auto* rb = go->addComponent<engine::Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = gravity;
        return rb;
    }
    // A wide static floor whose top is at height y.
    engine::GameObject* floor(float y = 0, const char* name = "Floor") {
        engine::GameObject* go = object(name, vec3(0, y - 0.5f, 0));
        box(go, vec3(40, 1, 40));
        return go;
    }
    EventRecorder* record(engine::GameObject* go) {
        auto* r = go->addComponent<EventRecorder>();
        r->journal = &journal;
        return r;
    }
    // Runs physics steps of the fixed length, one frame each.
    void steps(int n) { frames(n, engine->time().fixedDeltaTime); }

    engine::PhysicsWorld& world;
    std::vector<std::string> journal;
};

}  // namespace test
