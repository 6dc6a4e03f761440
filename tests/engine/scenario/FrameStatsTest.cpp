// Frame-time statistics and memory samples of long scenario runs, and the
// runner's stop after a stretch of game time.

#include "engine/scenario/FrameStats.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/data/FieldJson.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace engine;

namespace {

TEST(FrameStatsTest, SummaryOfFrameTimes) {
    struct Case {
        std::vector<double> ms;  // one frame each, at game times 1, 2, 3...
        double mean, p99, max, maxAt;
        std::vector<double> slowest;
    };
    std::vector<double> hundred(100, 1.0);
    hundred[41] = 30.0;  // one frame in a hundred: at the 99th percentile it does not count
    std::vector<double> twoSlow = hundred;
    twoSlow[70] = 20.0;  // two in a hundred: the 99th percentile reaches the lower
    const Case cases[] = {
        {{}, 0, 0, 0, 0, {}},
        {{2.5}, 2.5, 2.5, 2.5, 1, {2.5}},
        {hundred, 1.29, 1.0, 30.0, 42, {30, 1, 1, 1, 1}},
        {twoSlow, 1.48, 20.0, 30.0, 42, {30, 20, 1, 1, 1}},
        {{3, 9, 1, 7, 5, 8, 2}, 5, 9, 9, 2, {9, 8, 7, 5, 3}},
        {{500}, 500, 500, 500, 1, {500}},  // past the histogram: the top bin, capped by the maximum
    };
    for (const Case& c : cases) {
        FrameStats stats(0);
        for (size_t i = 0; i < c.ms.size(); ++i) EXPECT_TRUE(stats.add(c.ms[i] / 1000.0, 0, double(i + 1)).is_null());
        const Json s = stats.summary();
        SCOPED_TRACE(s.dump());
        EXPECT_EQ(s["frames"], c.ms.size());
        EXPECT_NEAR(s["mean_ms"].get<double>(), c.mean, 1e-3);
        EXPECT_NEAR(s["p99_ms"].get<double>(), c.p99, 0.011);
        EXPECT_NEAR(s["max_ms"].get<double>(), c.max, 1e-3);
        EXPECT_NEAR(s["max_at"].get<double>(), c.maxAt, 1e-3);
        ASSERT_EQ(s["slowest"].size(), c.slowest.size());
        for (size_t i = 0; i < c.slowest.size(); ++i) EXPECT_NEAR(s["slowest"][i][0].get<double>(), c.slowest[i], 1e-3);
    }
}

// Time a frame spent waiting for asset files is counted apart from its work.
TEST(FrameStatsTest, WaitsForFilesAreCountedApart) {
    FrameStats stats(0);
    stats.add(0.002, 0, 1);
    stats.add(0.040, 0.035, 2);  // 5 ms of work, 35 ms waiting
    stats.add(0.003, 0.004, 3);  // a wait longer than the frame counts as the whole frame
    const Json s = stats.summary();
    SCOPED_TRACE(s.dump());
    EXPECT_NEAR(s["max_ms"].get<double>(), 5.0, 1e-3);
    EXPECT_NEAR(s["max_at"].get<double>(), 2, 1e-3);
    EXPECT_NEAR(s["mean_ms"].get<double>(), 7.0 / 3, 1e-3);
    EXPECT_EQ(s["load_wait"]["frames"], 2);
    EXPECT_NEAR(s["load_wait"]["total_ms"].get<double>(), 38.0, 1e-3);
    EXPECT_NEAR(s["load_wait"]["max_ms"].get<double>(), 35.0, 1e-3);
    EXPECT_NEAR(s["load_wait"]["max_at"].get<double>(), 2, 1e-3);
}

TEST(FrameStatsTest, MemorySampledAtEachStepOfGameTime) {
    FrameStats stats(0.5);
    std::vector<double> sampledAt;
    for (int frame = 1; frame <= 90; ++frame) {
        const Json sample = stats.add(0.001, 0, frame / 60.0);
        if (sample.is_null()) continue;
        sampledAt.push_back(sample["t"].get<double>());
        EXPECT_GT(sample["vmrss_kb"].get<long>(), 0);
    }
    // The first frame, then the first frame at or past each half second.
    const std::vector<double> expected = {0.017, 0.5, 1.0, 1.5};
    ASSERT_EQ(sampledAt.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(sampledAt[i], expected[i], 1e-3);
}

class BareHost : public ScenarioHost {
public:
    explicit BareHost(Engine& e) : e_(e) {}
    Engine& engine() override { return e_; }
    bool loadScene(const std::string&, std::string& error) override { return (error = "no scenes", false); }
    bool click(GameObject&, std::string&) override { return true; }
    bool tap(GameObject&, std::string&) override { return true; }
    bool setJoystick(vec2, std::string&) override { return true; }

private:
    Engine& e_;
};

TEST(FrameStatsTest, RunnerStopsAfterItsGameTimeAndReports) {
    struct Case {
        double stopAfter, statsEvery;
        double endsAt;  // game seconds
        bool echoed, reported;
    };
    const Case cases[] = {
        {0, 0, 3, true, false},      // no limit, no report: a plain run
        {1.5, 0, 2, false, false},   // the wait under way finishes, no command after it runs
        {0, 1, 3, true, true},
        {2, 0.5, 2, false, true},
    };
    for (const Case& c : cases) {
        Engine e(1);
        e.log().clearSinks();
        BareHost host(e);
        std::ostringstream out;
        ScenarioOptions o;
        o.stopAfter = c.stopAfter;
        o.statsEvery = c.statsEvery;
        ScenarioRunner runner(host, out, o);
        e.log().error("one error before the run");
        EXPECT_EQ(runner.run(ScenarioScript::parse("wait 1\nwait 1\nwait 1\necho done\n", "t.scn")), 0);
        const std::string text = out.str();
        SCOPED_TRACE(text);
        EXPECT_NEAR(e.time().unscaledTime, c.endsAt, 1e-6);
        EXPECT_EQ(text.find(R"({"echo":"done"})") != std::string::npos, c.echoed);
        EXPECT_EQ(text.find(R"({"log":{"errors":1,"warnings":0}})") != std::string::npos, c.reported);
        EXPECT_EQ(text.find(R"({"frame-stats":{"frames":)" + std::to_string(long(c.endsAt * 60 + 0.5))) != std::string::npos,
                  c.reported);
        // A sample each statsEvery seconds of game time, and one at the end.
        const long samples = c.statsEvery > 0 ? long(c.endsAt / c.statsEvery + 1e-9) + 1 : 0;
        long seen = 0;
        for (size_t at = text.find("\"memory\""); at != std::string::npos; at = text.find("\"memory\"", at + 1)) ++seen;
        EXPECT_EQ(seen, c.reported ? samples + 1 : 0);
    }
}

}  // namespace
