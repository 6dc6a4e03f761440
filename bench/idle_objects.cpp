// Idle objects: 10 robots driving round in circles (kinematic bodies with
// a box collider and a few parts) beside 0 to 4,000 inactive copies of the
// same robot, as a pool of spare enemies would lie. The frame should cost
// the same whatever the number of copies, and making the copies should take
// time in proportion to their number. Reported per number of copies: the
// frame (timed), "copy_ms" (making the copies), "first_frame_ms" (the
// frame after), both in CPU milliseconds, and the allocations of a steady
// frame.

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include "support/CpuClock.h"
#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using engine::vec3;

// Drives its robot round a circle of 2 m about where it started.
struct Driver : engine::Component {
    vec3 centre{0};
    float angle = 0;
    void start() override { centre = transform()->position(); }
    void fixedUpdate() override {
        angle += float(time().deltaTime);
        transform()->setPosition(centre + vec3(std::cos(angle) * 2, 0, std::sin(angle) * 2));
    }
};

// A part with hooks of its own, as a light or a sound on a robot has.
struct Part : engine::Component {
    int updates = 0;
    void update() override { ++updates; }
};

// The robot: a body with its collider and driver, and four parts below it.
engine::GameObject* makeRobot(engine::Scene& s) {
    engine::GameObject* robot = s.createObject("Robot");
    robot->addComponent<engine::BoxCollider>()->size = vec3(0.6f, 0.3f, 0.6f);
    auto* body = robot->addComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    robot->addComponent<Driver>();
    for (const char* name : {"Top", "Brush", "Light", "Hum"}) {
        engine::GameObject* part = s.createObject(name, &robot->transform());
        part->addComponent<Part>();
    }
    return robot;
}

void BM_TenRobotsBesideInactiveCopies(benchmark::State& state) {
    const int copies = int(state.range(0));
    engine::Engine e(1);
    e.log().clearSinks();
    e.addService<engine::PhysicsWorld>();
    engine::Scene& scene = e.activeScene();
    engine::GameObject* floor = scene.createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<engine::BoxCollider>()->size = {200, 1, 200};
    for (int i = 0; i < 10; ++i) makeRobot(scene)->transform().setPosition({float(i % 5) * 6 - 12, 0.15f, float(i / 5) * 6});

    engine::Scene pool(e, "pool", true);
    engine::GameObject* spare = makeRobot(pool);
    spare->setActive(false);
    e.frame(1.0 / 60);

    const double copyStart = threadCpuMs();
    for (int i = 0; i < copies; ++i) scene.instantiate(*spare, vec3(float(i % 50), 0.15f, float(i / 50) + 20), engine::quat(1, 0, 0, 0));
    const double copyMs = threadCpuMs() - copyStart;
    const double firstStart = threadCpuMs();
    e.frame(1.0 / 60);
    const double firstMs = threadCpuMs() - firstStart;

    for (int i = 0; i < 30; ++i) e.frame(1.0 / 60);  // settle: list capacities
    timeFrames(state, [&] { e.frame(1.0 / 60); });
    state.counters["copies"] = copies;
    state.counters["copy_ms"] = copyMs;
    state.counters["first_frame_ms"] = firstMs;
}
BENCHMARK(BM_TenRobotsBesideInactiveCopies)->Arg(0)->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
