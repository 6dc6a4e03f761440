// The analytics start-up: activation, the precise-location routine with the
// player's consent, the device's location service in each of its states,
// the "geo_set" body, and the consent card.

#include "ads/AnalyticsSetup.h"
#include "ads/LocationConsent.h"
#include "engine/data/PersistentStore.h"
#include "engine/data/RecordJson.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/LocationService.h"
#include "engine/services/Permissions.h"
#include "support/TestEngine.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;
using S = LocationServiceStatus;

namespace {

constexpr double kFrame = 0.1;
// The same numbers as fix() supplies. Each is exact in binary, so the trip through float leaves no
// stray digits in the text.
constexpr const char* kBody = R"({"latitude":10.5,"longitude":20.25,"accuracy":5.0,"timestamp":100.5})";

// Fixture for one simulated device at a time. A test calls platform() first, since that replaces
// the engine and points the service members below at the new one's services; then setup() adds the
// component, frames or run let its routine proceed, and outbox() reads what reached the disk.
class AnalyticsSetupTest : public test::EngineTest {
protected:
    // The process id keeps test programs running side by side out of each other's folder; the
    // removal clears what an earlier process with the same id may have left.
    AnalyticsSetupTest() : folder(fs::temp_directory_path() / ("kitten-analytics-setup-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
    }
    ~AnalyticsSetupTest() override {
        // The services write into the folder until they go, with their engine.
        engine->shutdown();
        // Assigning the new engine destroys the old one with its services, and leaves the base
        // class a valid engine to tear down.
        engine = std::make_unique<Engine>(12345);
        fs::remove_all(folder);
    }

    // A new engine with the platform's services: the outbox and the store in
    // a fresh folder, the player's saved answer, a fake location service.
    void platform(FakeLocationOptions device, bool consent, std::string apiKeySetting = "") {
        engine->shutdown();
        // Static members outlive an engine, so they are reset here; otherwise one table row would
        // start with what the previous row left behind.
        Statics::resetAll();
        fs::remove_all(folder);
        engine = std::make_unique<Engine>(12345);
        engine->log().clearSinks();
        // The new engine has a log of its own, so the shared sink is attached again and emptied;
        // the counts then cover this case alone.
        engine->log().addSink(logs);
        logs->clear();
        store = &engine->addService<PersistentStore>(engine->log(), PersistentStore::fileIn(folder));
        // Without consent the key is left unset, which is a player who has not answered yet. A
        // refusal is a different state, stored as 0.
        if (consent) store->setInt(LocationConsent::kSavedKey, 1);
        AnalyticsOptions o;
        o.outbox = folder / AnalyticsOptions::kOutboxName;
        o.apiKey = std::move(apiKeySetting);
        analytics = &engine->addService<AnalyticsService>(engine->log(), o, false);
        // A fixed clock makes the "time" in the written event a known text that can be compared
        // exactly.
        analytics->clock = [] { return 1766620800.0; };
        permissions = &engine->addService<Permissions>();
        location = &engine->addService<LocationService>(*engine, std::make_unique<FakeLocation>(device));
        // The cast holds because the line above created the source as a FakeLocation.
        fake = static_cast<FakeLocation*>(&location->source());
    }
    AnalyticsSetup* setup(bool sendOnce = true) {
        GameObject* go = make("Analytics");
        // Kept inactive until the field is set, so that the component's start-up sees the test's
        // choice and not the default.
        go->setActive(false);
        auto* a = go->addComponent<AnalyticsSetup>();
        a->sendPreciseLocationOnce = sendOnce;
        go->setActive(true);
        return a;
    }
    // A device that stays in Initializing for the given seconds and then takes the state in
    // reaches. The table below passes -1 for one that never leaves it.
    static FakeLocationOptions fix(S reaches = S::Running, double initialising = 0) {
        FakeLocationOptions o;
        o.reaches = reaches;
        o.initialisingSeconds = initialising;
        o.fix = {10.5f, 20.25f, 5, 100.5};
        return o;
    }
    std::vector<std::string> outbox() {
        // Pending writes are finished before the file is read, or the last event could be missing.
        // If no file was made, the loop reads nothing and the result is empty.
        analytics->finishWrites();
        std::vector<std::string> out;
        std::ifstream in(folder / AnalyticsOptions::kOutboxName);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    fs::path folder;
    PersistentStore* store = nullptr;
    AnalyticsService* analytics = nullptr;
    Permissions* permissions = nullptr;
    LocationService* location = nullptr;
    FakeLocation* fake = nullptr;
};

TEST_F(AnalyticsSetupTest, ThePreciseLocationIsSentOnlyWithConsentAndAFixWithinTwentySeconds) {
    struct Case {
        const char* name;
        FakeLocationOptions location;
        bool consent;
        bool sendOnce;
        int requests;   // permission requests
        int starts;     // location service starts
        bool sent;
    };
    // Consent saved beforehand means no request is made, hence 0 in those rows; only the row
    // without it counts 1. A start is expected just where consent, the option and the device's
    // services are all on, and an event only if the fix comes in time.
    const Case cases[] = {
        {"location services off: never started", fix(S::Stopped), true, true, 0, 0, false},
        {"a fix after 12 s of initialising", fix(S::Running, 12), true, true, 0, 1, true},
        {"still initialising after 20 s", fix(S::Running, 30), true, true, 0, 1, false},
        {"initialising for ever", fix(S::Running, -1), true, true, 0, 1, false},
        {"a failed service", fix(S::Failed, 2), true, true, 0, 1, false},
        {"the option off: no permission asked", fix(), true, false, 0, 0, false},
        {"consent off: nothing even from a running service", fix(), false, true, 1, 0, false},
        {"consent on: one event", fix(), true, true, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform(c.location, c.consent);
        setup(c.sendOnce);
        // Forty seconds outlasts the slowest finite case, the one that initialises for 30, so a
        // fix accepted too late would show up as an event.
        run(40, kFrame);
        EXPECT_EQ(permissions->requestCount(), c.requests);
        EXPECT_EQ(fake->starts(), c.starts);
        EXPECT_EQ(location->status(), S::Stopped) << "the service is stopped whatever became of it";
        // Counted in the service and again as lines on disk, so an event reported but not written
        // fails too.
        EXPECT_EQ(analytics->eventsReported(), c.sent ? 1 : 0);
        const auto lines = outbox();
        ASSERT_EQ(lines.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            // The body is embedded as a JSON object, not as a quoted string, and the separate
            // location repeats only latitude and longitude.
            EXPECT_EQ(lines[0], std::string(R"({"time":1766620800.0,"name":"geo_set","body":)") + kBody +
                                    R"(,"location":{"latitude":10.5,"longitude":20.25}})");
        }
        EXPECT_EQ(logs->count(LogLevel::Warning) + logs->count(LogLevel::Error), 0u) << "a location not sent is not logged";
    }
}

TEST_F(AnalyticsSetupTest, AServiceStillInitialisingIsStoppedAfterTwentyOneSecondsAtTheLatest) {
    platform(fix(S::Running, 30), true);
    setup();
    // The first check, at 19.5 s, shows the service is not given up early; the next, at 21.5 s,
    // shows it has been stopped. The last run ends at 31.5 s, past the 30 s at which this device
    // would have had its fix, to show that nothing is sent late.
    run(19.5, kFrame);
    EXPECT_EQ(location->status(), S::Initializing);
    run(2, kFrame);
    EXPECT_EQ(location->status(), S::Stopped);
    run(10, kFrame);
    EXPECT_EQ(analytics->eventsReported(), 0);
}

TEST_F(AnalyticsSetupTest, TheServiceIsStartedForFiveMetres) {
    platform(fix(), true);
    setup();
    // One frame is enough here because consent is already saved and there is no answer to wait
    // for.
    frames(1, kFrame);
    EXPECT_EQ(fake->desiredAccuracy(), AnalyticsSetup::kDesiredAccuracyMetres);
    EXPECT_EQ(fake->updateDistance(), AnalyticsSetup::kUpdateDistanceMetres);
    // Pins the number itself, since the comparison above would follow a changed constant.
    EXPECT_EQ(AnalyticsSetup::kDesiredAccuracyMetres, 5);
}

TEST_F(AnalyticsSetupTest, TheBodyHoldsTheFourNumbersInTheirOrder) {
    EXPECT_EQ(toJson(AnalyticsSetup::GeoPayload{10.5, 20.25, 5, 100.5}), kBody);
}

TEST_F(AnalyticsSetupTest, AYesWithinTheSecondOfTheRequestSendsTheLocation) {
    platform(fix(), false);
    setup();
    // Two frames are 0.2 s: the request has been made and the routine is still waiting for its
    // answer. The same device without an answer sends nothing, as the "consent off" row above
    // expects.
    frames(2, kFrame);
    EXPECT_EQ(permissions->requestCount(), 1);
    permissions->grant(Permissions::kFineLocation, true);
    run(2, kFrame);
    EXPECT_EQ(analytics->eventsReported(), 1);
}

TEST_F(AnalyticsSetupTest, ActivationCarriesTheKeyAndBothSwitches) {
    struct Case {
        std::string setting;
        bool logs, tracking;
        std::string key;
    };
    // The key and both switches differ between the rows, so a field that ignored its source would
    // fail in one of them.
    const Case cases[] = {
        {"", true, true, "PASTE YOUR ANALYTICS API KEY HERE"},
        {"key-from-the-settings", false, false, "key-from-the-settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        platform(fix(), false, c.setting);
        GameObject* go = make("Analytics");
        go->setActive(false);
        auto* a = go->addComponent<AnalyticsSetup>();
        a->enableLogs = c.logs;
        a->enableLocationTracking = c.tracking;
        // Keeps the location routine out of this test, which looks only at activation.
        a->sendPreciseLocationOnce = false;
        go->setActive(true);
        frames(1, kFrame);
        EXPECT_EQ(analytics->activations(), 1);
        EXPECT_EQ(analytics->config().apiKey, c.key);
        EXPECT_EQ(analytics->config().logs, c.logs);
        EXPECT_EQ(analytics->config().locationTracking, c.tracking);
        EXPECT_EQ(analytics->locationTracking(), c.tracking);
    }
}

TEST_F(AnalyticsSetupTest, TheObjectIsKeptAcrossSceneLoads) {
    platform(fix(), false);
    AnalyticsSetup* a = setup(false);
    frames(1, kFrame);
    // Compares addresses: one frame after activation the object belongs to the engine's persistent
    // scene itself.
    EXPECT_EQ(&a->gameObject()->scene(), &engine->persistentScene());
}

TEST_F(AnalyticsSetupTest, ASecondCopyRemovesItselfAndSendsNothing) {
    platform(fix(), true);
    AnalyticsSetup* a = setup();
    // Lets the first copy activate and send its event, so that counts still at 1 afterwards show
    // the second added nothing.
    run(2, kFrame);
    AnalyticsSetup* second = setup();  // the boot scene opened again after a level
    // A Ref turns empty when its object is destroyed. The plain pointer does not, so second must
    // not be used after the next run.
    Ref<GameObject> secondObject = second->gameObject();
    run(2, kFrame);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(AnalyticsSetup::first.get(), a);
    EXPECT_EQ(analytics->activations(), 1);
    EXPECT_EQ(analytics->eventsReported(), 1);
    EXPECT_EQ(fake->starts(), 1);
}

TEST_F(AnalyticsSetupTest, TheConsentCardAsksOnceAndItsAnswerIsSaved) {
    struct Case {
        bool yes;
    };
    for (const Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.yes);
        platform(fix(), false);
        GameObject* go = make("Consent");
        GameObject* card = make("Card", &go->transform());
        card->setActive(false);
        auto* consent = go->addComponent<LocationConsent>();
        consent->card = card;
        frames(1, kFrame);
        // The frame before lets the component start. The card is expected to open within this
        // call, with no further frame.
        permissions->request(Permissions::kFineLocation);
        EXPECT_TRUE(card->activeSelf());
        c.yes ? consent->Yes() : consent->NotNow();
        EXPECT_FALSE(card->activeSelf());
        EXPECT_EQ(permissions->granted(Permissions::kFineLocation), c.yes);
        EXPECT_EQ(LocationConsent::given(*engine), c.yes);
        // The default of -1 tells a saved refusal, 0, from no saved answer at all.
        EXPECT_EQ(store->getInt(LocationConsent::kSavedKey, -1), c.yes ? 1 : 0);
        permissions->request(Permissions::kFineLocation);
        EXPECT_FALSE(card->activeSelf()) << "an answered card does not come back";
        // Reverses the answer through the static setter, without the card, and the permission must
        // follow at once.
        LocationConsent::set(*engine, !c.yes);  // the settings' switch changes the answer
        EXPECT_EQ(permissions->granted(Permissions::kFineLocation), !c.yes);
    }
}

TEST_F(AnalyticsSetupTest, ADeviceWithLocationServicesOffIsNotAsked) {
    platform(fix(S::Stopped), false);
    GameObject* go = make("Consent");
    GameObject* card = make("Card", &go->transform());
    card->setActive(false);
    go->addComponent<LocationConsent>()->card = card;
    setup();
    run(3, kFrame);
    // The request is still made and counted; what the device's state holds back is the card. The
    // asked mark stays unset too, so this start does not use up the question.
    EXPECT_EQ(permissions->requestCount(), 1);
    EXPECT_FALSE(card->activeSelf());
    EXPECT_EQ(store->getInt(LocationConsent::kAskedKey, 0), 0);
}

}  // namespace
