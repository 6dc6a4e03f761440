// The location service and its sources: the fake's states and timings, and
// which source the settings choose.

#include "engine/data/Settings.h"
#include "engine/services/LocationService.h"
#include "support/TestEngine.h"

#include <string>

using namespace engine;

namespace {

// Exercises the fake location source alone, then inside the service, and then the settings that
// pick and fill a source. A source is Stopped until it is started, passes through Initializing if
// it has seconds to wait, and ends in the state its options name. Time reaches the fake only
// through advance, called by hand in the first test and by the engine's frames in the second. The
// last two tests load settings from text and run no frames.
class LocationServiceTest : public test::EngineTest {};

TEST_F(LocationServiceTest, TheFakeInitialisesForItsSecondsThenReachesItsState) {
    using S = LocationServiceStatus;
    struct Case {
        const char* name;
        S reaches;
        double initialising;
        double after;        // real seconds after the start
        bool enabled;
        S status;
    };
    // A negative initialising time never ends, so that row still initialises after 1000 s. A zero
    // time must give the final state from start itself, because a row with 0 seconds after the
    // start never calls advance.
    const Case cases[] = {
        {"running at once", S::Running, 0, 0, true, S::Running},
        {"initialising", S::Running, 12, 11.9, true, S::Initializing},
        {"a fix after 12 s", S::Running, 12, 12, true, S::Running},
        {"initialising for ever", S::Running, -1, 1000, true, S::Initializing},
        {"failing after a while", S::Failed, 3, 3, true, S::Failed},
        {"failed at once", S::Failed, 0, 0, true, S::Failed},
        {"switched off", S::Stopped, 0, 5, false, S::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLocationOptions o;
        o.reaches = c.reaches;
        o.initialisingSeconds = c.initialising;
        o.fix = {10.5f, 20.25f, 5, 100.5};
        FakeLocation fake(o);
        EXPECT_EQ(fake.enabledByUser(), c.enabled);
        EXPECT_EQ(fake.status(), S::Stopped) << "nothing runs before a start";
        fake.start(5, 5);
        // Half a step is added because int() cuts off fractions and a product may land just below
        // a whole number. 11.9 s makes 714 steps, still initialising; 12 s makes 720, and the fix
        // is there.
        for (int i = 0; i < int(c.after * 60 + 0.5); ++i) fake.advance(1.0 / 60.0);
        EXPECT_EQ(fake.status(), c.status);
        const LocationInfo fix = fake.lastData();
        // Outside Running the fix stays zero, even though the options hold one from the beginning.
        EXPECT_EQ(fix.latitude, c.status == S::Running ? 10.5f : 0.0f);
        fake.stop();
        EXPECT_EQ(fake.status(), S::Stopped);
    }
}

TEST_F(LocationServiceTest, TheServiceAdvancesItsSourceEveryFrameInRealTime) {
    FakeLocationOptions o;
    o.initialisingSeconds = 1;
    auto& service = engine->addService<LocationService>(*engine, std::make_unique<FakeLocation>(o));
    engine->time().timeScale = 0;  // a stopped game does not stop the device
    service.Start(5, 5);
    EXPECT_EQ(service.status(), LocationServiceStatus::Initializing);
    // Real time must move the fake on here: with timeScale at 0, game time would leave it
    // initialising.
    frames(60);
    EXPECT_EQ(service.status(), LocationServiceStatus::Running);
    // The cast holds because the service was given a FakeLocation above.
    auto& fake = static_cast<FakeLocation&>(service.source());
    EXPECT_EQ(fake.desiredAccuracy(), 5);
    EXPECT_EQ(fake.updateDistance(), 5);
}

TEST_F(LocationServiceTest, TheSettingsChooseTheSource) {
    struct Case {
        const char* settings;
        bool headless;
        std::string source;
    };
    // The "auto" row is off because it is headless, while "off" stays off with a display too. An
    // unknown name falls back to off.
    const Case cases[] = {
        {R"({})", true, "off"},
        {R"({"location": {"service": "auto"}})", true, "off"},
        {R"({"location": {"service": "off"}})", false, "off"},
        {R"({"location": {"service": "fake"}})", true, "fake"},
        {R"({"location": {"service": "satellite"}})", true, "off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Settings settings(engine->log());
        ASSERT_TRUE(settings.loadText(c.settings, "settings.json"));
        EXPECT_EQ(LocationService::sourceFor(settings, engine->log(), c.headless)->name(), c.source);
    }
    // Left by the "satellite" row; the message quotes the bad value and lists the accepted ones.
    EXPECT_TRUE(logs->contains(LogLevel::Warning,
                               "Setting location.service = \"satellite\" is none of auto, off, fake; location services are off"));
}

TEST_F(LocationServiceTest, TheFakeReadsItsStateAndFixFromTheSettings) {
    Settings settings(engine->log());
    // The timestamp needs a double: at this size neighbouring floats lie 128 apart, so the half
    // second would be lost. The other fractions are exact in binary, which allows the plain
    // equality checks below.
    ASSERT_TRUE(settings.loadText(R"({"location": {"fake": {"state": "failed", "initialisingSeconds": 30,
        "latitude": 10.5, "longitude": 20.25, "accuracy": 5, "timestamp": 1766620800.5}}})", "settings.json"));
    const FakeLocationOptions o = FakeLocationOptions::read(settings, engine->log());
    EXPECT_EQ(o.reaches, LocationServiceStatus::Failed);
    EXPECT_EQ(o.initialisingSeconds, 30);
    EXPECT_EQ(o.fix.latitude, 10.5f);
    EXPECT_EQ(o.fix.longitude, 20.25f);
    EXPECT_EQ(o.fix.horizontalAccuracy, 5.0f);
    EXPECT_EQ(o.fix.timestamp, 1766620800.5) << "a time keeps its fractions of a second";
}

}  // namespace
