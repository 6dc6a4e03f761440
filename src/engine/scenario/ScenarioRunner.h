#pragma once
// ScenarioRunner: plays a scenario script against a running game, frame by
// frame at a fixed frame time, and writes one JSON line per dump and per
// failure to its output.
//
// Exit codes: 0 all checks held, 1 a check failed, 2 the script is
// malformed or names something that does not exist.

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/scenario/FrameStats.h"
#include "engine/scenario/ScenarioHost.h"
#include "engine/scenario/ScenarioScript.h"

#include <memory>
#include <ostream>

namespace engine {

struct ScenarioOptions {
    double frameDt = 1.0 / 60.0;
    bool failFast = false;
    double stopAfter = 0;  // game seconds; the run ends at the first command after them (0: never)
    // Game seconds between resident-memory samples; > 0 also times every
    // frame and prints the frame times and the log's error count at the end.
    double statsEvery = 0;
};

class ScenarioRunner {
public:
    ScenarioRunner(ScenarioHost& host, std::ostream& out, ScenarioOptions options = {});
    ~ScenarioRunner();

    // Runs every command; returns the exit code.
    int run(const ScenarioScript& script);

    int failures() const { return failures_; }

private:
    // Returns false to stop the run.
    bool execute(const ScenarioScript& script, const ScenarioCommand& c);
    void frame();
    void runFor(double seconds);
    bool check(const ScenarioCommand& c, Json& actual);
    void reportFailure(const ScenarioScript& script, const ScenarioCommand& c, const Json& expected, const Json& actual,
                       const std::string& why);
    void reportError(const ScenarioScript& script, const ScenarioCommand& c, const std::string& why);
    void reportStats();
    // Objects in the active and the kept scene, for the memory samples.
    size_t objectCount() const;

    ScenarioHost& host_;
    std::ostream& out_;
    ScenarioOptions options_;
    std::shared_ptr<CaptureSink> logs_;
    std::unique_ptr<FrameStats> stats_;  // only with statsEvery
    int failures_ = 0;
    int errors_ = 0;
};

}  // namespace engine
