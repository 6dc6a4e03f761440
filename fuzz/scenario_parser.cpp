// Fuzzes the scenario file parser: any text is a script or one
// ScenarioError naming the file and line, never a crash or a hang, and
// every command it accepts carries values the runner can use as they are.

#include "engine/scenario/ScenarioScript.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace engine;

namespace {

void check(bool held) {
    if (!held) std::abort();
}

void checkCommand(const ScenarioCommand& c) {
    using K = ScenarioCommand::Kind;
    check(c.line > 0);
    check(std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= kMaxScenarioSeconds);
    check(c.count <= kMaxScenarioFrames);
    check(std::isfinite(c.tolerance) && c.tolerance >= 0);
    check(c.count >= 0);
    check(std::isfinite(c.a.x) && std::isfinite(c.a.y) && std::isfinite(c.b.x) && std::isfinite(c.b.y));
    if (c.kind == K::Set || c.kind == K::Expect || c.kind == K::Until) {
        const nlohmann::json copy = c.value;  // copies recurse as deep as the value is nested
        (void)copy.dump();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const ScenarioScript script = ScenarioScript::parse(text, "fuzz.scn");
        for (const ScenarioCommand& c : script.commands) checkCommand(c);
    } catch (const ScenarioError& e) {
        check(std::string_view(e.what()).starts_with("fuzz.scn:"));
    }
    try {
        (void)parseScenarioValue(text.substr(0, 256));
    } catch (const ScenarioError&) {
    }
    // The "# kitten:" header: words, or one error naming line 1.
    try {
        (void)ScenarioScript::headerOptionsOf(text, "fuzz.scn");
    } catch (const ScenarioError& e) {
        check(std::string_view(e.what()).starts_with("fuzz.scn:1: "));
    }
    return 0;
}
