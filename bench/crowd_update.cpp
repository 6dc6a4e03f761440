// One frame of 68 agents wandering a 40 by 40 room with a few boxes in it,
// each sent to a new random place whenever it arrives; the heap
// allocations such a frame makes (should be 0); and baking that room.

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavigationWorld.h"

#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

using engine::vec3;
using Role = engine::NavMeshGeometry::Role;

constexpr int kAgents = 68;

engine::NavMeshGeometry room() {
    engine::NavMeshGeometry g;
    g.addBox(Role::Walkable, vec3(0, -0.5f, 0), vec3(20, 0.5f, 20));
    for (int i = 0; i < 4; ++i) {
        const float x = (i % 2 ? 8.0f : -8.0f), z = (i / 2 ? 8.0f : -8.0f);
        g.addBox(Role::Obstacle, vec3(x, 1, z), vec3(2, 1, 2));
    }
    return g;
}

// Sends its agent somewhere new in the room each time it gets there.
class Wanderer : public engine::Component {
public:
    engine::NavMeshAgent* agent = nullptr;
    void start() override {
        agent = getComponent<engine::NavMeshAgent>();
        pick();
    }
    void update() override {
        if (agent->remainingDistance() < 0.5f) pick();
    }
    void pick() {
        auto& r = random();
        agent->setDestination(vec3(r.range(-18.0f, 18.0f), 0, r.range(-18.0f, 18.0f)));
    }
};

void BM_CrowdOf68InARoom(benchmark::State& state) {
    engine::Engine e(7);
    e.log().clearSinks();
    auto& world = e.addService<engine::NavigationWorld>(e);
    world.bake(room(), {});
    for (int i = 0; i < kAgents; ++i) {
        engine::GameObject* go = e.activeScene().createObject("agent");
        go->transform().setPosition(vec3(-17 + float(i % 12) * 3, 0, -3 + float(i / 12) * 1.2f));
        go->addComponent<engine::NavMeshAgent>();
        go->addComponent<Wanderer>();
    }
    for (int i = 0; i < 120; ++i) e.frame(1.0 / 60);  // settle: paths planned, crowd spread out
    timeFrames(state, [&] { e.frame(1.0 / 60); });
    state.counters["agents_on_mesh"] = world.agentsOnMesh();
}
BENCHMARK(BM_CrowdOf68InARoom)->Unit(benchmark::kMicrosecond);

void BM_BakeRoom(benchmark::State& state) {
    const engine::NavMeshGeometry g = room();
    int polygons = 0;
    for (auto _ : state) {
        std::string error;
        auto mesh = engine::NavMeshBuilder::build(g, {}, error);
        polygons = mesh ? mesh->polygonCount() : 0;
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BakeRoom)->Unit(benchmark::kMillisecond);

}  // namespace
