// A crowd of 10 to 200 rats on a 50 by 40 m floor, each a copy of the
// shipped rat template (its agent, the Rat running between places, the
// hitbox child with its kinematic body and trigger on the template's layer,
// the animated model and the hidden catch effect), with the world set up as
// the game's settings set it (layer "Trigger" never meets itself). The rats
// come in packs of ten, as a street of the city holds them: each pack runs
// between three places of its own 10 m block, so the ten of a pack meet at
// the same places and anything that pairs rat with rat across the crowd
// grows with the square of their number, while the cost of a pack should
// stay the same. Timed: one frame.

#include "enemies/Rat.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/data/AssetCatalogue.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>

namespace {

using engine::vec3;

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

    auto& catalogue = e.addService<engine::AssetCatalogue>(e, KITTEN_SOURCE_ASSETS);
    if (!catalogue.loadIndex()) {
        state.SkipWithError("the asset catalogue did not load");
        return;
    }
    const auto ratTemplate = catalogue.loadNow<engine::ObjectTemplate>("rat");
    std::vector<engine::Ref<engine::Transform>> places;
    int layer = -1;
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
        const vec3 at = block + vec3(float(i % 5) - 2, 0, float(i % 10 / 5) - 0.5f);
        engine::GameObject* go = ratTemplate->instantiate(s, at, engine::quat(1, 0, 0, 0));
        go->getComponent<Rat>()->pos = places;
        if (engine::Transform* hitbox = go->transform().find("Hitbox")) layer = hitbox->gameObject()->layer();
    }
    for (int i = 0; i < 600; ++i) e.frame(1.0 / 60);  // settle: the rats reach their places and gather
    timeFrames(state, [&] { e.frame(1.0 / 60); });
    state.counters["rats"] = rats;
    state.counters["hitbox_layer"] = layer;
    state.counters["agents_on_mesh"] = nav.agentsOnMesh();
}
BENCHMARK(BM_RatCrowd)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
