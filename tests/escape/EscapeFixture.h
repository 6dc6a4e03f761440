#pragma once
// A small escape run for the street's, the runner's and the cars' tests:
// physics, templates built in code (road, houses of a chosen length,
// obstacles, cars, a coin), and a runner on the engine's character
// controller with HP and a model whose animation controller has "forward"
// and "Jump".

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/data/TemplateRef.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "escape/CarMover.h"
#include "escape/CityGenerator.h"
#include "escape/HouseData.h"
#include "escape/PlayerController.h"
#include "escape/RunCoin.h"
#include "player/HP.h"
#include "state/StaticValues.h"
#include "support/TestEngine.h"

#include <functional>
#include <memory>

namespace test {

class EscapeTest : public EngineTest {
protected:
    using vec3 = engine::vec3;

    EscapeTest() : world(engine->addService<engine::PhysicsWorld>(*engine)) {}

    engine::TemplateRef makeTemplate(const char* name, const std::function<void(engine::GameObject&)>& build) {
        auto store = std::make_unique<engine::Scene>(*engine, name, true);
        engine::GameObject* root = store->createObject(name);
        build(*root);
        return engine::TemplateRef(std::make_shared<engine::ObjectTemplate>(name, std::move(store), root));
    }
    engine::TemplateRef road(float length = 40) {
        return makeTemplate("Road", [length](engine::GameObject& go) {
            auto* box = go.addComponent<engine::BoxCollider>();
            box->size = vec3(20, 1, length);
            box->center = vec3(0, -0.5f, length / 2);
        });
    }
    engine::TemplateRef house(const char* name, float length) {
        return makeTemplate(name, [length](engine::GameObject& go) { go.addComponent<HouseData>()->customLengthZ = length; });
    }
    // An obstacle with a trigger volume of size, tagged "Obstacle".
    engine::TemplateRef obstacle(const char* name, vec3 size = vec3(2, 1, 0.8f)) {
        return makeTemplate(name, [size](engine::GameObject& go) {
            go.setTag("Obstacle");
            auto* box = go.addComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = size;
            box->center = vec3(0, size.y / 2, 0);
        });
    }
    engine::TemplateRef car(const char* name) {
        return makeTemplate(name, [](engine::GameObject& go) {
            go.setTag("Obstacle");
            auto* box = go.addComponent<engine::BoxCollider>();
            box->isTrigger = true;
            box->size = vec3(2, 2, 4);
            box->center = vec3(0, 1, 0);
            go.addComponent<CarMover>();
        });
    }
    engine::TemplateRef coin() {
        return makeTemplate("Coin", [](engine::GameObject& go) {
            auto* s = go.addComponent<engine::SphereCollider>();
            s->isTrigger = true;
            s->radius = 0.6f;
            go.addComponent<RunCoin>();
        });
    }

    // A generator with a road, one 10 m house, one obstacle, one car and a coin; not started yet.
    CityGenerator* generator(engine::Transform* player, float tileLength = 40) {
        auto* g = make("Street")->addComponent<CityGenerator>();
        g->player = player;
        g->tileLength = tileLength;
        g->roadTemplate = road(tileLength);
        g->houseTemplates = {house("House", 10)};
        g->obstacleTemplates = {obstacle("Barrier")};
        g->carTemplates = {car("Car")};
        g->coinTemplate = coin();
        return g;
    }

    // A runner standing on a long floor at position.
    PlayerController* runner(vec3 position = vec3(0)) {
        // Road-sized tiles, as the street lays them.
        for (int i = 0; i < 100; ++i) {
            engine::GameObject* ground = make("Ground");
            ground->transform().setPosition(vec3(0, 0, -40 + 40 * i));
            auto* box = ground->addComponent<engine::BoxCollider>();
            box->size = vec3(21, 1, 40);
            box->center = vec3(0, -0.5f, 20);
        }
        engine::GameObject* go = make("Runner");
        go->setTag("Player");
        go->transform().setPosition(position);
        auto* cc = go->addComponent<engine::CharacterController>();
        cc->center = vec3(0, 0.55f, 0);
        cc->radius = 0.35f;
        cc->height = 1.1f;
        engine::GameObject* model = make("Model", &go->transform());
        animator = model->addComponent<engine::Animator>();
        using T = engine::AnimatorParameterType;
        for (auto [name, type] : {std::pair{"forward", T::Float}, {"Jump", T::Trigger}, {"car", T::Trigger},
                                  {"Death", T::Trigger}})
            animator->parameters.push_back({name, type, 0});
        hp = go->addComponent<HP>();
        auto* pc = go->addComponent<PlayerController>();
        pc->controller = cc;
        pc->anim = animator;
        return pc;
    }

    // Runs n frames of exactly one physics step each.
    void steps(int n) { frames(n, engine->time().fixedDeltaTime); }
    void press(engine::Key key) {
        engine->pendingInput().push(engine::InputEvent::keyDown(key));
        engine->pendingInput().push(engine::InputEvent::keyUp(key));
    }
    // A one-finger swipe by d pixels, begun and ended in two frames.
    void swipe(engine::vec2 d) {
        const engine::vec2 from(400, 300);
        engine->pendingInput().push(engine::InputEvent::touch(engine::InputEvent::Type::TouchDown, 1, from));
        steps(1);
        engine->pendingInput().push(engine::InputEvent::touch(engine::InputEvent::Type::TouchUp, 1, from + d));
        steps(1);
    }

    engine::PhysicsWorld& world;
    engine::Animator* animator = nullptr;
    HP* hp = nullptr;
};

}  // namespace test
