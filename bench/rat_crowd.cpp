// A crowd of 10 to 200 rats on a 50 by 40 m floor, each built as the rat
// template builds it (an agent, a kinematic body, the Rat running between
// places, and a trigger hitbox child on the template's layer), with the
// world set up as the game's settings set it (layer "Trigger" never meets
// itself). The rats come in packs of ten, as a street of the city holds
// them: each pack runs between three places of its own 10 m block, so the
// ten of a pack meet at the same places and anything that pairs rat with
// rat across the crowd grows with the square of their number, while the
// cost of a pack should stay the same. Timed: one frame.

#include "enemies/Rat.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace {

using engine::vec3;

// The layer of the hitbox in the shipped rat template (0 when it names none).
int hitboxLayer() {
    std::ifstream in(KITTEN_SOURCE_ASSETS "/templates/rat.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    int layer = 0;
    auto walk = [&](auto&& self, const nlohmann::json& o) -> void {
        if (o.value("name", "") == "Hitbox" && o.contains("layer")) {
            const nlohmann::json& l = o["layer"];
            layer = l.is_number() ? l.get<int>() : engine::Layers::find(l.get<std::string>()).value_or(0);
        }
        if (o.contains("children"))
            for (const auto& c : o["children"]) self(self, c);
    };
    if (doc.is_object()) walk(walk, doc.contains("root") ? doc["root"] : doc);
    return layer;
}

void BM_RatCrowd(benchmark::State& state) {
    const int rats = int(state.range(0));
    engine::Engine e(3);
    e.log().clearSinks();
    auto& physics = e.addService<engine::PhysicsWorld>(e);
    const int trigger = engine::Layers::find("Trigger").value_or(12);
    physics.setLayersCollide(trigger, trigger, false);
    auto& nav = e.addService<engine::NavigationWorld>(e);
    engine::Scene& s = e.activeScene();

    engine::GameObject* floor = s.createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<engine::BoxCollider>()->size = {50, 1, 40};
    nav.bake(s);

    const int layer = hitboxLayer();
    std::vector<engine::Ref<engine::Transform>> places;
    for (int i = 0; i < rats; ++i) {
        const vec3 block(float(i / 10 % 5) * 10 - 20, 0, float(i / 50) * 10 - 15);
        if (i % 10 == 0) {
            // A rat never picks the last place of its list.
            places.clear();
            for (vec3 p : {vec3(-3, 0, -3), vec3(3, 0, -1), vec3(0, 0, 3), vec3(0)}) {
                engine::Transform& place = s.createObject("Place")->transform();
                place.setPosition(block + p);
                places.emplace_back(&place);
            }
        }
        engine::GameObject* go = s.createObject("Rat");
        go->transform().setPosition(block + vec3(float(i % 5) - 2, 0, float(i % 10 / 5) - 0.5f));
        auto* agent = go->addComponent<engine::NavMeshAgent>();
        agent->speed = 4;
        agent->radius = 0.15f;
        agent->height = 0.3f;
        auto* body = go->addComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* rat = go->addComponent<Rat>();
        rat->rat = agent;
        rat->pos = places;
        engine::GameObject* hitbox = s.createObject("Hitbox", &go->transform());
        hitbox->setTag("Rat");
        hitbox->setLayer(layer);
        auto* sphere = hitbox->addComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.25f;
        sphere->center = {0, 0.1f, 0};
    }
    for (int i = 0; i < 600; ++i) e.frame(1.0 / 60);  // settle: the rats reach their places and gather
    timeFrames(state, [&] { e.frame(1.0 / 60); });
    state.counters["rats"] = rats;
    state.counters["hitbox_layer"] = layer;
    state.counters["agents_on_mesh"] = nav.agentsOnMesh();
}
BENCHMARK(BM_RatCrowd)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
