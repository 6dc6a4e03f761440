// One physics step of 200 active rigid boxes falling onto a floor and piling
// up (sync of moved transforms, simulation, write-back, contact events), and
// one ray cast into that scene; with the heap allocations each makes.

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include "support/Allocations.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

constexpr int kBodies = 200;
constexpr double kStep = 0.02;
// Steps before the boxes go back up: about the time they take to land and
// settle, so they never fall asleep.
constexpr int kStepsPerDrop = 100;

// A 40 m floor and a 10 x 20 grid of 0.5 m boxes, 1 m apart, 2 to 6 m up,
// each turned a little so they land on edges and tumble.
struct Pile {
    engine::Engine engine{1};
    engine::PhysicsWorld& world = engine.addService<engine::PhysicsWorld>();
    std::vector<engine::GameObject*> boxes;
    std::vector<engine::vec3> starts;

    Pile() {
        engine.log().clearSinks();
        engine::Scene& s = engine.activeScene();
        engine::GameObject* floor = s.createObject("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<engine::BoxCollider>()->size = {40, 1, 40};
        for (int i = 0; i < kBodies; ++i) {
            engine::GameObject* go = s.createObject("Box");
            const engine::vec3 p(float(i % 10) - 4.5f, 2 + float(i / 50), float((i / 10) % 5) * 1.0f - 2);
            go->transform().setPosition(p);
            go->addComponent<engine::BoxCollider>()->size = engine::vec3(0.5f);
            go->addComponent<engine::Rigidbody>();
            boxes.push_back(go);
            starts.push_back(p);
        }
        drop();
    }
    void drop() {
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i]->transform().setPosition(starts[i]);
            boxes[i]->transform().setEulerAngles(engine::vec3(float(i * 7 % 30), float(i * 13 % 90), 0));
            boxes[i]->getComponent<engine::Rigidbody>()->setVelocity(engine::vec3(0));
        }
    }
};

void BM_PhysicsStep200Bodies(benchmark::State& state) {
    Pile pile;
    for (int i = 0; i < kStepsPerDrop; ++i) pile.world.physicsStep(kStep);  // settle capacities
    pile.drop();
    long stepsRun = 0, made = 0;
    int sinceDrop = 0;
    for (auto _ : state) {
        if (sinceDrop == kStepsPerDrop) {
            state.PauseTiming();
            pile.drop();
            sinceDrop = 0;
            state.ResumeTiming();
        }
        const long before = heapAllocations();
        pile.world.physicsStep(kStep);
        made += heapAllocations() - before;
        ++stepsRun;
        ++sinceDrop;
    }
    state.counters["bodies"] = kBodies;
    state.counters["allocs_per_step"] = double(made) / double(stepsRun);
}
BENCHMARK(BM_PhysicsStep200Bodies)->Unit(benchmark::kMicrosecond);

void BM_RaycastInto200Bodies(benchmark::State& state) {
    Pile pile;
    for (int i = 0; i < 60; ++i) pile.world.physicsStep(kStep);
    long casts = 0, made = 0;
    float x = -5;
    for (auto _ : state) {
        const long before = heapAllocations();
        auto hit = pile.world.raycast({x, 10, 0}, {0, -1, 0}, 20);
        made += heapAllocations() - before;
        benchmark::DoNotOptimize(hit);
        x = x > 5 ? -5 : x + 0.37f;
        ++casts;
    }
    state.counters["allocs_per_cast"] = double(made) / double(casts);
}
BENCHMARK(BM_RaycastInto200Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace
