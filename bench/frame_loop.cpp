// One frame of 1,000 objects with 3 components each (empty hooks), and the
// heap allocations a frame makes once the scene has settled (should be 0).

#include "engine/core/Engine.h"

#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

struct Empty : engine::Component {
    void start() override {}
    void fixedUpdate() override {}
    void update() override {}
};

void buildScene(engine::Engine& e, int objects) {
    engine::Scene& s = e.activeScene();
    for (int i = 0; i < objects; ++i) {
        engine::GameObject* go = s.createObject("object");
        for (int c = 0; c < 3; ++c) go->addComponent<Empty>();
    }
}

void BM_FrameOf1000Objects(benchmark::State& state) {
    engine::Engine e(1);
    e.log().clearSinks();
    buildScene(e, 1000);
    for (int i = 0; i < 10; ++i) e.frame(1.0 / 60);  // settle: starts, list capacities
    timeFrames(state, [&] { e.frame(1.0 / 60); });
    state.counters["components"] = 3000;
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
