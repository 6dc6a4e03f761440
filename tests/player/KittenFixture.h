#pragma once
// A small world for the kitten's tests: physics, a floor, the kitten built
// as the scenes build it (body, capsule, Controller, HP, a model child with
// its animation controller) and props and pick-ups placed by hand.

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UiImage.h"
#include "player/Controller.h"
#include "player/HP.h"
#include "state/StaticValues.h"
#include "support/TestEngine.h"

namespace test {

class KittenTest : public EngineTest {
protected:
    using vec3 = engine::vec3;
    static constexpr int kPlayerLayer = 8;

    KittenTest() : world(engine->addService<engine::PhysicsWorld>(*engine)) { StaticValues::mobile = false; }

    engine::GameObject* object(const char* name, vec3 position, engine::Transform* parent = nullptr) {
        engine::GameObject* go = make(name, parent);
        go->transform().setPosition(position);
        return go;
    }
    // A static floor whose top is at y = 0.
    engine::GameObject* floor() {
        engine::GameObject* go = object("Floor", vec3(0, -0.5f, 0));
        go->addComponent<engine::BoxCollider>()->size = vec3(40, 1, 40);
        return go;
    }
    // A solid box; with tag "hit" or "hitLvl4" it gets a body the paw can push.
    engine::GameObject* prop(const char* name, vec3 position, const char* tag = "Untagged",
                             engine::Transform* parent = nullptr) {
        engine::GameObject* go = object(name, position, parent);
        go->setTag(tag);
        if (std::string_view(tag) != "Untagged") go->addComponent<engine::Rigidbody>()->useGravity = false;
        go->addComponent<engine::BoxCollider>()->size = vec3(0.6f);
        return go;
    }
    Controller* kitten(vec3 position = vec3(0)) {
        engine::GameObject* go = object("Kitten", position);
        go->setTag("Player");
        go->setLayer(kPlayerLayer);
        auto* rb = go->addComponent<engine::Rigidbody>();
        rb->useGravity = false;
        rb->constraints = engine::RigidbodyConstraints::FreezeRotation;
        auto* capsule = go->addComponent<engine::CapsuleCollider>();
        capsule->center = vec3(0, 0.5f, 0);
        capsule->radius = 0.3f;
        capsule->height = 1;
        engine::GameObject* model = make("Model", &go->transform());
        animator = model->addComponent<engine::Animator>();
        using T = engine::AnimatorParameterType;
        for (auto [name, type] : {std::pair{"forward", T::Float}, {"right", T::Float}, {"Move", T::Bool},
                                  {"Run", T::Bool}, {"PawL", T::Trigger}, {"PawR", T::Trigger},
                                  {"Damage", T::Trigger}, {"car", T::Trigger}, {"Death", T::Trigger}})
            animator->parameters.push_back({name, type, 0});
        auto* c = go->addComponent<Controller>();
        c->groundMask = engine::LayerMask::of(0);
        health = go->addComponent<HP>();
        bar = make("Bar")->addComponent<engine::UiImage>();
        health->health = bar;
        return c;
    }
    // Runs n frames of exactly one physics step each.
    void steps(int n) { frames(n, engine->time().fixedDeltaTime); }
    void press(engine::Key key) { engine->pendingInput().push(engine::InputEvent::keyDown(key)); }
    void release(engine::Key key) { engine->pendingInput().push(engine::InputEvent::keyUp(key)); }

    engine::PhysicsWorld& world;
    engine::Animator* animator = nullptr;
    HP* health = nullptr;
    engine::UiImage* bar = nullptr;
};

}  // namespace test
