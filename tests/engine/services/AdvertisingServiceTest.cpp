// The local advertising network: answers after its latency, fill rate,
// full-screen cards with countdown and reward, banners, app state.

#include "engine/services/AdvertisingService.h"
#include "engine/ui/UiSystem.h"
#include "support/TestEngine.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Drives the local advertising network frame by frame and compares what it reports with the
// expected order. The fixture creates the service on first use, loadAd() requests an advert and
// runs past the latency, and watch() turns the advert's signals into strings in one shared list.
// Calls such as show() and closeAdvert() change the state at once, while their signals arrive in a
// later frame, so tests step the engine before they read the list. Tests that need their own
// options pass them to service() before the first load.
constexpr double kFrame = 0.1;

class AdvertisingTest : public test::EngineTest {
protected:
    // Options count only in the call that creates the service; later calls return the existing one
    // and ignore their argument. A test that replaces the engine must also reset service_, or this
    // returns a reference into the old engine.
    AdvertisingService& service(AdvertisingOptions o = {}) {
        if (!service_) service_ = &engine->addService<AdvertisingService>(*engine, o);
        return *service_;
    }
    void watch(FullScreenAd& ad) {
        ad.shown.add([this] { events.push_back("shown"); });
        ad.impression.add([this](const ImpressionData& d) { events.push_back("impression " + d.format); });
        ad.clicked.add([this] { events.push_back("clicked"); });
        ad.failedToShow.add([this](const std::string& m) { events.push_back("failed: " + m); });
        ad.dismissed.add([this] { events.push_back("dismissed"); });
        // Only rewarded adverts have the reward signal, so the cast decides whether there is one
        // to listen to.
        if (auto* r = dynamic_cast<RewardedAd*>(&ad))
            r->rewarded.add([this](const AdReward& w) { events.push_back("rewarded " + w.type); });
    }
    // Loads one advert of Loader's kind and runs frames until it is answered.
    template <class Loader, class Ad>
    std::shared_ptr<Ad> loadAd(std::string unit = "unit") {
        auto loader = service().makeLoader<Loader>();
        std::shared_ptr<Ad> got;
        loader->loaded.add([&](std::shared_ptr<Ad> ad) { got = ad; });
        loader->load({unit});
        // The division is cut to a whole number and may lose a frame to rounding: 0.3 / 0.1 comes
        // out just under 3 and is cut to 2. The two extra frames make up for that and also cover a
        // latency of zero.
        frames(int(service().options().latency / kFrame) + 2, kFrame);
        // Listening starts before the advert is handed to the test, so nothing raised from show()
        // onwards is missed.
        if (got) watch(*got);
        return got;
    }
    void step(int n = 1) { frames(n, kFrame); }

    // The signals of all watched adverts, in order of arrival. Adverts share this list, so a test
    // with two of them also checks how their signals interleave.
    std::vector<std::string> events;
    AdvertisingService* service_ = nullptr;
};

TEST_F(AdvertisingTest, LoadsAnswerAfterTheLatencyNeverInsideTheCall) {
    struct Case {
        double latency;
        double fillRate;
        std::string unit;
        std::string answer;  // "loaded" or the failure message
        int framesUntilAnswer;
    };
    // The frame counts are latency divided by 0.1 s: 0.5 s takes 5 frames. A latency of zero still
    // takes one frame, and a request refused for its empty unit id waits out its 0.2 s like any
    // other.
    const Case cases[] = {
        {0.5, 1, "unit", "loaded", 5},
        {0, 1, "unit", "loaded", 1},
        {0.5, 0, "unit", "No fill", 5},
        {0.2, 1, "", "Invalid request: the ad unit id is empty", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer + " after " + std::to_string(c.latency));
        // Options are fixed when the service is created, so each case needs a new engine, and the
        // pointer into the old one has to be cleared before service() is called.
        engine = std::make_unique<Engine>(7);
        service_ = nullptr;
        AdvertisingOptions o;
        o.latency = c.latency;
        o.fillRate = c.fillRate;
        auto& s = service(o);
        auto loader = s.makeLoader<InterstitialAdLoader>();
        std::string answer;
        loader->loaded.add([&](std::shared_ptr<InterstitialAd> ad) { answer = ad ? "loaded" : "null"; });
        loader->failedToLoad.add([&](const std::string& m) { answer = m; });
        loader->load({c.unit});
        // Checked before any frame has run: callers may rely on load() never calling back into
        // them before it returns.
        EXPECT_EQ(answer, "");
        int n = 0;
        // The limit makes a request that is never answered fail the comparison below instead of
        // hanging the test.
        while (answer.empty() && n < 100) {
            step();
            ++n;
        }
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(n, c.framesUntilAnswer);
        engine->shutdown();
    }
}

TEST_F(AdvertisingTest, FillRateDrawsTheSameAnswersForTheSameSeed) {
    // Builds a separate engine per call, so that both runs start from the same random state. With
    // no latency one frame answers one load, and 32 loads give a string of 32 digits, 1 for an
    // advert and 0 for no fill.
    auto answers = [](uint64_t seed) {
        Engine e(seed);
        AdvertisingOptions o;
        o.fillRate = 0.5;
        o.latency = 0;
        auto& s = e.addService<AdvertisingService>(e, o);
        auto loader = s.makeLoader<RewardedAdLoader>();
        std::string got;
        loader->loaded.add([&](std::shared_ptr<RewardedAd>) { got += "1"; });
        loader->failedToLoad.add([&](const std::string&) { got += "0"; });
        for (int i = 0; i < 32; ++i) {
            loader->load({"unit"});
            e.frame(kFrame);
        }
        e.shutdown();
        return got;
    };
    const std::string first = answers(3);
    EXPECT_EQ(first, answers(3));
    // Both answers must occur, since a service that always or never filled would also repeat
    // itself exactly.
    EXPECT_NE(first.find('1'), std::string::npos);
    EXPECT_NE(first.find('0'), std::string::npos);
}

TEST_F(AdvertisingTest, RewardIsPaidOnlyWhenTheCountdownRanOut) {
    struct Case {
        int framesShown;  // of 0.1 s, countdown 1 s
        std::vector<std::string> expected;
    };
    // The boundary lies at ten frames of 0.1 s for a countdown of 1 s. Closing after 9 frames, at
    // 0.9 s, pays nothing; closing after 10 pays, and staying for 30 still pays only once.
    const Case cases[] = {
        {3, {"shown", "impression rewarded", "dismissed"}},
        {9, {"shown", "impression rewarded", "dismissed"}},
        {10, {"shown", "impression rewarded", "rewarded coins", "dismissed"}},
        {30, {"shown", "impression rewarded", "rewarded coins", "dismissed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framesShown);
        engine = std::make_unique<Engine>(7);
        service_ = nullptr;
        events.clear();
        AdvertisingOptions o;
        o.countdown = 1;
        service(o);
        auto ad = loadAd<RewardedAdLoader, RewardedAd>();
        ASSERT_TRUE(ad);
        ad->show();
        // The advert already holds the screen, but its signals wait for the next frame.
        EXPECT_TRUE(events.empty());
        EXPECT_EQ(service().showing(), ad.get());
        step(c.framesShown);
        service().closeAdvert();
        EXPECT_EQ(service().showing(), nullptr);
        // The dismissal is also delivered in a frame, so the list is complete only after this
        // step.
        step();
        EXPECT_EQ(events, c.expected);
        engine->shutdown();
    }
}

TEST_F(AdvertisingTest, ShowsThatCannotHappenFailToShow) {
    auto first = loadAd<InterstitialAdLoader, InterstitialAd>();
    auto second = loadAd<AppOpenAdLoader, AppOpenAd>();
    ASSERT_TRUE(first && second);
    first->show();
    // The refusal is reported to the second advert and leaves the first on screen, where it can
    // still be clicked and closed.
    second->show();  // while the first is on screen
    step();
    service().clickAdvert();
    service().closeAdvert();
    step();
    // Nothing is on screen any more, so this failure comes from the advert having been used up,
    // not from another one being in the way.
    first->show();  // a second time
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "impression interstitial", "failed: Another advert is on screen",
                                                "clicked", "dismissed", "failed: The advert has already been shown"}));
}

TEST_F(AdvertisingTest, DestroyedAdvertsRaiseNothingMore) {
    auto ad = loadAd<InterstitialAdLoader, InterstitialAd>();
    ASSERT_TRUE(ad);
    ad->show();
    // Destroying comes before the first frame, while the signals of show() are still due. It frees
    // the screen at once and those signals must be dropped.
    ad->destroy();
    EXPECT_EQ(service().showing(), nullptr);
    step(3);
    service().closeAdvert();
    step();
    EXPECT_TRUE(events.empty());
    // A destroyed advert does not even report a failure to show, unlike one that was already
    // shown.
    ad->show();
    step();
    EXPECT_TRUE(events.empty());
}

TEST_F(AdvertisingTest, BannersLoadShowAndReportOneImpressionPerAdvert) {
    auto& s = service();
    auto banner = s.createBanner("banner", AdSize::inlineAdaptive(320, 60), AdPosition::Bottom);
    std::vector<std::string> got;
    // The banner is shown from inside its own loaded callback, so the service has to cope with
    // being called back while it delivers a signal.
    banner->loaded.add([&] {
        got.push_back("loaded");
        banner->show();
    });
    banner->impression.add([&](const ImpressionData& d) { got.push_back("impression " + d.format); });
    banner->failedToLoad.add([&](const std::string& m) { got.push_back(m); });
    banner->load({});
    step(8);
    // Hiding and showing the same advert again must not count as a second impression.
    banner->hide();
    banner->show();
    step(2);
    EXPECT_EQ(got, (std::vector<std::string>{"loaded", "impression banner"}));
    banner->load({});  // a new advert in the same banner
    step(8);
    // The second load adds one "loaded" and one impression to the first two entries. After
    // destroy() the count has to stay at four, because a destroyed banner ignores load().
    EXPECT_EQ(got.size(), 4u);
    banner->destroy();
    banner->load({});
    step(8);
    EXPECT_EQ(got.size(), 4u);
    EXPECT_TRUE(s.banners().empty());
}

TEST_F(AdvertisingTest, BannerSizes) {
    struct Case {
        AdSize size;
        AdSize::Type type;
        int width, height;
    };
    // Sticky banners derive their height from the width: 411 gives 62, while the narrow 200 gives
    // 50 and the wide 1200 gives 90. Inline sizes keep what was asked for but are raised to at
    // least 1 by 32.
    const Case cases[] = {
        {AdSize::sticky(411), AdSize::Type::Sticky, 411, 62},
        {AdSize::sticky(200), AdSize::Type::Sticky, 200, 50},
        {AdSize::sticky(1200), AdSize::Type::Sticky, 1200, 90},
        {AdSize::inlineAdaptive(411, 96), AdSize::Type::Inline, 411, 96},
        {AdSize::inlineAdaptive(0, 10), AdSize::Type::Inline, 1, 32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.size.type, c.type);
        EXPECT_EQ(c.size.width, c.width);
        EXPECT_EQ(c.size.height, c.height);
    }
}

TEST_F(AdvertisingTest, ApplicationStateArrivesInTheNextCompletionPhase) {
    auto& s = service();
    std::vector<AppState> got;
    s.appStateChanged().add([&](AppState a) { got.push_back(a); });
    step();  // the watcher wakes
    // The change is only noted here; the listener hears of it in the following step. Stepping
    // after each change lets both states arrive in order.
    engine->applicationPause(true);
    EXPECT_TRUE(got.empty());
    step();
    engine->applicationPause(false);
    step();
    EXPECT_EQ(got, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

TEST_F(AdvertisingTest, TheCardsCloseButtonDismissesTheAdvert) {
    engine->input().setScreenSize({1280, 720});
    auto& ui = engine->addService<UiSystem>(*engine);
    auto ad = loadAd<InterstitialAdLoader, InterstitialAd>();
    ASSERT_TRUE(ad);
    ad->show();
    step();
    GameObject* close = engine->persistentScene().find("AdvertCard/Close");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->activeInHierarchy());
    EXPECT_EQ(ui.click(*close), "");
    step(2);
    EXPECT_EQ(events.back(), "dismissed");
    // The card is hidden and not destroyed when its advert ends, which is why the pointer found
    // earlier can still be read.
    EXPECT_FALSE(close->activeInHierarchy());
}

TEST_F(AdvertisingTest, TheCloseButtonSitsOnTheCardClearOfTheScreensCorners) {
    for (vec2 screen : {vec2(1280, 720), vec2(720, 1280)}) {
        engine->input().setScreenSize(screen);
        // Both screens share one engine, so the UI is added in the first round and reused in the
        // second.
        auto& ui = engine->service<UiSystem>() ? *engine->service<UiSystem>() : engine->addService<UiSystem>(*engine);
        auto ad = loadAd<InterstitialAdLoader, InterstitialAd>();
        ASSERT_TRUE(ad);
        ad->show();
        step();
        ui.layout();
        const Rect close = engine->persistentScene().find("AdvertCard/Close")->getComponent<RectTransform>()->screenRect();
        const Rect card = engine->persistentScene().find("AdvertCard/Panel")->getComponent<RectTransform>()->screenRect();
        EXPECT_TRUE(card.contains(close.min()) && card.contains(close.max())) << screen.x << "x" << screen.y;
        // A game's corner buttons (the pause button, top right) lie within 160 pixels of a corner.
        const Rect corner(screen.x - 160, screen.y - 160, 160, 160);
        EXPECT_TRUE(close.intersect(corner).empty()) << screen.x << "x" << screen.y;
        service().closeAdvert();
        // Gives the closed card time to go before the next round loads and shows another advert; a
        // shown one cannot be used again.
        step(10);
    }
}

// The name becomes part of the test's name, so it must be unique and consist of letters, digits
// and underscores, as GoogleTest requires.
struct CoverCase {
    const char* name;
    bool rewarded;
};

// Joins the advertising fixture with a parameter, so that the same rules are checked for
// interstitial and rewarded adverts.
class Covering : public AdvertisingTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(Covering, WhileAnAdvertIsUpTheGameStandsStillAndReadsNoInput) {
    engine->input().setScreenSize({1280, 720});
    auto& ui = engine->addService<UiSystem>(*engine);
    std::shared_ptr<FullScreenAd> ad;
    if (GetParam().rewarded) ad = loadAd<RewardedAdLoader, RewardedAd>();
    else ad = loadAd<InterstitialAdLoader, InterstitialAd>();
    ASSERT_TRUE(ad);
    // The key goes down before the advert and is never released. That lets the test tell input
    // that is held back from input that is lost: the key must read as up under the advert and as
    // down again at the end.
    engine->pendingInput().push(InputEvent::keyDown(Key::W));
    step();
    ASSERT_TRUE(engine->input().getKey(Key::W));
    ad->show();
    EXPECT_TRUE(engine->input().blocked()) << "from the call on";
    const double before = engine->time().time;
    step(10);
    // Exact equality is meant: no game time at all may pass during the ten frames.
    EXPECT_EQ(engine->time().time, before) << "game time held, time scale " << engine->time().timeScale;
    EXPECT_FALSE(engine->input().getKey(Key::W));
    EXPECT_EQ(engine->input().gamepadStick(), vec2(0));

    // Closed by its X: for a moment a second tap lands on the guard, not on the game.
    GameObject* close = engine->persistentScene().find("AdvertCard/Close");
    ASSERT_EQ(ui.click(*close), "");
    // The dismissal lets time run again while input stays blocked, so the two are released at
    // different moments.
    step(2);
    EXPECT_EQ(service().showing(), nullptr);
    EXPECT_GT(engine->time().time, before) << "time runs again";
    EXPECT_TRUE(engine->input().blocked());
    GameObject* guard = ui.raycastUi({640, 360});
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->path(), "AdvertGuard/Cover");
    // The division may drop a fraction of a frame; the two steps already run since the click make
    // up for it.
    step(int(AdvertisingService::kCloseGuardSeconds / kFrame));
    EXPECT_FALSE(engine->input().blocked());
    EXPECT_EQ(ui.raycastUi({640, 360}), nullptr);
    EXPECT_TRUE(engine->input().getKey(Key::W)) << "a key still held counts again";
}

INSTANTIATE_TEST_SUITE_P(Kinds, Covering, ::testing::Values(CoverCase{"interstitial", false}, CoverCase{"rewarded", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// With a limit of 1 s the advert is still up after 9 frames, at 0.9 s, and gone after 11. Unlike
// the other full-screen kinds it blocks input without holding game time, and as no tap closed it,
// no guard follows.
TEST_F(AdvertisingTest, AppOpenAdvertsCloseThemselves) {
    AdvertisingOptions o;
    o.appOpenSeconds = 1;
    service(o);
    auto ad = loadAd<AppOpenAdLoader, AppOpenAd>();
    ASSERT_TRUE(ad);
    ad->show();
    const double before = engine->time().time;
    step(9);
    EXPECT_EQ(service().showing(), ad.get());
    EXPECT_GT(engine->time().time, before) << "an app-open advert leaves game time running";
    EXPECT_TRUE(engine->input().blocked());
    step(2);
    EXPECT_EQ(service().showing(), nullptr);
    EXPECT_FALSE(engine->input().blocked()) << "closing itself, it leaves no guard";
    EXPECT_EQ(events, (std::vector<std::string>{"shown", "impression app_open", "dismissed"}));
}

}  // namespace
