// The local analytics service: one JSON line per event, written on send by
// the worker, the file's bound, the null form and bodies that are not JSON.

#include "engine/services/AnalyticsService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Exercises the path of an event from report to file. reportEvent() checks the body and buffers
// the line, sendEventsBuffer() passes the buffer on for writing, and after finishWrites() or the
// service's destruction the outbox can be read. Each test works in a temporary folder named after
// the process id, so test processes running side by side do not share files. The folder is removed
// before and after each test, as an id can come round again. The log writes to a capturing sink
// only, which lets tests look for warnings.
class AnalyticsServiceTest : public ::testing::Test {
protected:
    AnalyticsServiceTest() : folder(fs::temp_directory_path() / ("kitten-analytics-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        log.clearSinks();
        log.addSink(logs);
    }
    ~AnalyticsServiceTest() override { fs::remove_all(folder); }

    AnalyticsOptions options(size_t maxBytes = 4096) const {
        AnalyticsOptions o;
        o.outbox = folder / AnalyticsOptions::kOutboxName;
        o.maxFileBytes = maxBytes;
        return o;
    }
    // A missing file gives an empty list, the same as an empty file, so tests that care about the
    // difference ask the file system.
    static std::vector<std::string> lines(const fs::path& file) {
        std::vector<std::string> out;
        std::ifstream in(file);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    fs::path outbox() const { return folder / AnalyticsOptions::kOutboxName; }

    fs::path folder;
    Log log;
    std::shared_ptr<CaptureSink> logs = std::make_shared<CaptureSink>();
};

TEST_F(AnalyticsServiceTest, AnEventIsOneLineOfTimeNameBodyAndTheLocationSet) {
    AnalyticsService service(log, options(), false);
    // A fixed clock makes the expected lines exact; a quarter of a second has an exact binary form
    // and is printed without rounding digits.
    service.clock = [] { return 1766620800.25; };
    service.activate({"key", true, true});
    service.reportEvent("first", R"({"b": 1, "a": [true]})");
    // An event carries the location known when it was reported, not when it was sent: the first
    // line has null although the location is set before the buffer goes out. The body keeps its
    // own key order, with "b" ahead of "a".
    service.setLocation(10.5, 20.25);
    service.reportEvent("geo_set", R"({"latitude": 10.5})");
    EXPECT_FALSE(fs::exists(outbox())) << "nothing is written before the buffer is sent";
    service.sendEventsBuffer();
    service.finishWrites();
    EXPECT_EQ(lines(outbox()), (std::vector<std::string>{
        R"({"time":1766620800.25,"name":"first","body":{"b":1,"a":[true]},"location":null})",
        R"({"time":1766620800.25,"name":"geo_set","body":{"latitude":10.5},"location":{"latitude":10.5,"longitude":20.25}})"}));
    EXPECT_EQ(service.eventsReported(), 2);
    EXPECT_TRUE(service.locationTracking());
}

TEST_F(AnalyticsServiceTest, TheWorkerWritesWhileTheGameGoesOnAndFinishesAtTheEnd) {
    {
        AnalyticsService service(log, options());
        service.reportEvent("a", "{}");
        service.sendEventsBuffer();
        service.reportEvent("b", "{}");  // still buffered when the service goes
    }
    const auto written = lines(outbox());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(written[1])["name"], "b");
}

TEST_F(AnalyticsServiceTest, TheNullFormTakesEveryCallAndWritesNothing) {
    AnalyticsOptions disabled = options();
    disabled.enabled = false;
    AnalyticsOptions noFolder = options();
    noFolder.outbox.clear();
    // Two ways lead to the null form: switching the service off and leaving the outbox path empty.
    // Both still count reported events, so callers need not know which form they have.
    for (const AnalyticsOptions& o : {disabled, noFolder}) {
        AnalyticsService service(log, o, false);
        service.activate({"key", {}, {}});
        service.reportEvent("geo_set", "{}");
        service.sendEventsBuffer();
        service.finishWrites();
        EXPECT_EQ(service.eventsReported(), 1);
        EXPECT_TRUE(service.buffered().empty());
    }
    // Not even the folder may be created.
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(AnalyticsServiceTest, ABodyThatIsNotJsonIsRefused) {
    AnalyticsService service(log, options(), false);
    // The key has no quotes and the brace is not closed. The event is refused when it is reported,
    // so it neither enters the buffer nor counts as reported.
    service.reportEvent("geo_set", "{latitude: 1");
    EXPECT_EQ(service.eventsReported(), 0);
    EXPECT_TRUE(service.buffered().empty());
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "[Analytics] Event \"geo_set\" is not reported: its body is not JSON"));
}

TEST_F(AnalyticsServiceTest, TheFileIsMovedAsideBeforeItWouldPassItsBound) {
    // Every line here is as long as every other.
    const std::string body = R"({"n":"0123456789"})";
    // One more byte than the text, for the line break that ends each line in the file. The bounds
    // below are multiples of this length.
    const size_t lineBytes = AnalyticsService::line(1, "e", body, {}).size() + 1;
    struct Case {
        size_t maxBytes;
        int events;
        size_t inFile, inOlder;  // lines in the outbox and in the one moved aside
    };
    // The check comes before the write: a fifth line on top of four full ones would pass the
    // bound, so the four move aside and it starts a new file. With nine events this happens at the
    // fifth and the ninth, and the second move replaces the first older file. Ten spare bytes are
    // too few for another line, so six events split into four and two.
    const Case cases[] = {
        {lineBytes * 4, 4, 4, 0},   // exactly full: not moved
        {lineBytes * 4, 5, 1, 4},   // the fifth would pass the bound
        {lineBytes * 4, 9, 1, 4},   // moved twice: only the last full file is kept
        {lineBytes * 4 + 10, 6, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxBytes << " bytes, " << c.events << " events");
        fs::remove_all(folder);
        AnalyticsService service(log, options(c.maxBytes), false);
        // Real times would print with varying numbers of digits and break the equal line lengths
        // the cases count on.
        service.clock = [] { return 1.0; };
        for (int i = 0; i < c.events; ++i) {
            service.reportEvent("e", body);
            service.sendEventsBuffer();  // one batch each, as the game sends them
        }
        service.finishWrites();
        fs::path older = outbox();
        // Appends to the file name itself; the /= operator would make ".1" a file inside a folder.
        older += ".1";
        EXPECT_EQ(lines(outbox()).size(), c.inFile);
        EXPECT_EQ(c.inOlder ? lines(older).size() : 0u, c.inOlder);
        EXPECT_EQ(fs::exists(older), c.inOlder > 0);
        EXPECT_LE(fs::file_size(outbox()), c.maxBytes);
    }
}

TEST_F(AnalyticsServiceTest, ALineLongerThanTheBoundIsDroppedWithAWarning) {
    AnalyticsService service(log, options(AnalyticsOptions::kLeastFileBytes), false);
    // A quoted string is valid JSON, so this event passes the check on reporting and is only
    // dropped on writing: its body alone is 402 bytes against a bound of 256. The short event in
    // the same batch must still be written.
    service.reportEvent("big", "\"" + std::string(400, 'x') + "\"");
    service.reportEvent("small", "{}");
    service.sendEventsBuffer();
    service.finishWrites();
    const auto written = lines(outbox());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(written[0])["name"], "small");
    EXPECT_TRUE(logs->contains(LogLevel::Warning,
                               "[Analytics] 1 event(s) longer than analytics.maxFileBytes (256) were not written"));
}

TEST_F(AnalyticsServiceTest, TheKeyIsNeverLogged) {
    AnalyticsService service(log, options(), false);
    service.activate({"very-secret-key", true, {}});
    for (const auto& entry : logs->entries()) EXPECT_EQ(entry.message.find("very-secret-key"), std::string::npos);
    // Shows that activation did write to the log, so the search above had an entry to look
    // through.
    EXPECT_TRUE(logs->contains(LogLevel::Info, "[Analytics] Activated"));
}

}  // namespace
