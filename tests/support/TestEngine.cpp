/*
 * Gives each test case its own engine, with a fixed random seed and a capturing log sink in place
 * of the others. Statics are reset before the engine is made and after it is gone, so they don't
 * carry over between cases.
 */
#include "support/TestEngine.h"

namespace test {

EngineTest::EngineTest() {
    engine::Statics::resetAll();
    engine = std::make_unique<engine::Engine>(12345);
    logs = std::make_shared<engine::CaptureSink>();
    engine->log().clearSinks();
    engine->log().addSink(logs);
}

EngineTest::~EngineTest() {
    engine->shutdown();
    engine.reset();
    engine::Statics::resetAll();
}

void EngineTest::frames(int n, double dt) {
    for (int i = 0; i < n; ++i) engine->frame(dt);
}

void EngineTest::run(double seconds, double dt) {
    // Adding 0.5 rounds to the nearest whole frame, so a quotient just under 36 still gives 36
    // frames.
    const int n = int(seconds / dt + 0.5);
    frames(n, dt);
}

engine::GameObject* EngineTest::make(const char* name, engine::Transform* parent) {
    return engine->activeScene().createObject(name, parent);
}

}  // namespace test
