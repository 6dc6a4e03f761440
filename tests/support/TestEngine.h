#pragma once
// Test helpers: an isolated engine with a capturing log, time stepped by
// hand, statics reset and the random generator seeded for every case.

#include "engine/core/Engine.h"
#include "engine/core/Statics.h"

#include <gtest/gtest.h>

#include <memory>

namespace test {

// Registers a test file's own sample types, once per program, from the
// fixture or case that first needs them:
//   test::registerOnce([] { engine::reflect<Recorder>("Recorder").field("label", &Recorder::label); });
template <class F>
void registerOnce(F registration) {
    static const bool registered = (registration(), true);
    (void)registered;
}

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Runs n frames of dt seconds each.
    void frames(int n, double dt = 1.0 / 60.0);
    // Runs frames of dt until seconds of real time have passed.
    void run(double seconds, double dt = 1.0 / 60.0);
    engine::GameObject* make(const char* name, engine::Transform* parent = nullptr);

    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<engine::CaptureSink> logs;
};

}  // namespace test
