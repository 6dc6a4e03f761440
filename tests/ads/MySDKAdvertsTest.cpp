// The ads manager's adverts: cool-down on the wall clock, the time scale
// while an advert shows, reward places, app-open timing, the banner's size,
// its refresh loop and the clean-up on destruction.

#include "ads/MySDK.h"
#include "engine/services/AdvertisingService.h"
#include "engine/ui/UiSystem.h"
#include "levels/GameController.h"
#include "state/StaticValues.h"
#include "support/Listening.h"
#include "support/TestEngine.h"

#include <chrono>

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr double kFrame = 0.1;

// Fixture for the ads manager with two separate clocks: frames move engine time, which drives
// loads and countdowns, while wall is the manager's wall clock and moves only where a test adds to
// it. sdk() builds the service first and then the manager that uses it.
class MySDKAdvertsTest : public test::EngineTest {
protected:
    MySDKAdvertsTest() { screen(); }
    // Belongs to the engine, so it is repeated for each new one. At 411 by 800 the default banner
    // comes out at 411 by 96.
    void screen() {
        engine->input().setScreenSize({411, 800});
        ui = &engine->addService<UiSystem>(*engine);
        ui->setSafeArea(Rect{0, 0, 411, 800});
    }
    // A new engine and a new process's statics, for the next case of a table.
    void fresh() {
        engine->shutdown();
        Statics::resetAll();
        engine = std::make_unique<Engine>(12345);
        engine->log().clearSinks();
        engine->log().addSink(logs);
        screen();
    }
    // The manager, with its first loads answered. Without app-open adverts
    // the cold-start show does not stand in the way of the others.
    MySDK* sdk(AdvertisingOptions o = options(), bool appOpen = false) {
        service = &engine->addService<AdvertisingService>(*engine, o);
        GameObject* go = make("Ads");
        // Inactive while the clock and the app-open switch are set, so the manager's start-up
        // already uses them.
        go->setActive(false);
        auto* m = go->addComponent<MySDK>();
        // Reads wall anew at each call, so a later change to it reaches the manager.
        m->clock = [this] { return wall; };
        m->enableAppOpenAds = appOpen;
        go->setActive(true);
        // Three frames are 0.3 s against a latency of 0.1 s.
        step(3);  // the first loads are answered
        return m;
    }
    static AdvertisingOptions options() {
        AdvertisingOptions o;
        o.latency = 0.1;
        o.countdown = 1;
        return o;
    }
    void step(int n = 1) { frames(n, kFrame); }
    // Shows nothing new until the advert on screen is closed.
    void closeAdvert() {
        service->closeAdvert();
        // Gives the manager time to load the next advert and have it answered, so a test can show
        // again straight away.
        step(3);
    }
    double timeScale() const { return engine->time().timeScale; }

    UiSystem* ui = nullptr;
    AdvertisingService* service = nullptr;
    MySDK::UtcTime wall = MySDK::UtcTime(std::chrono::hours(24 * 365 * 50));
};

TEST_F(MySDKAdvertsTest, TheCooldownCountsWallClockTimeFromTheLastShow) {
    struct Case {
        std::chrono::milliseconds gap;
        bool secondShows;
    };
    // The limit is inclusive: 29.999 s is still held back and 30 s shows. Frames do not move wall,
    // so the gap is exactly the number in the row.
    const Case cases[] = {{10s, false}, {29999ms, false}, {30s, true}, {3600s, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap.count());
        fresh();
        MySDK* m = sdk();
        m->ShowInterstitial();  // the first is never held back
        ASSERT_NE(service->showing(), nullptr);
        EXPECT_EQ(timeScale(), 0);
        closeAdvert();
        EXPECT_EQ(timeScale(), 1);
        // Taken after closeAdvert's frames, so the reload that follows a show is already in the
        // count and only a new request would raise it.
        const int answered = service->requestsAnswered();
        logs->clear();
        wall += c.gap;
        m->ShowInterstitial();
        step(3);
        EXPECT_EQ(service->showing() != nullptr, c.secondShows);
        if (!c.secondShows) {
            EXPECT_EQ(service->requestsAnswered(), answered) << "not even a load";
            EXPECT_TRUE(logs->entries().empty());
        } else {
            closeAdvert();
        }
    }
}

TEST_F(MySDKAdvertsTest, ShowsWithNothingLoadedLogAndLoad) {
    AdvertisingOptions o = options();
    // With a fill rate of 0 no load succeeds, so each format reports its failure during sdk().
    o.fillRate = 0;
    MySDK* m = sdk(o, true);
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "[MySDK] Interstitial failed to load: No fill"));
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "[MySDK] Rewarded failed to load: No fill"));
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "[MySDK] AppOpen failed to load: No fill"));
    const int answered = service->requestsAnswered();
    m->ShowInterstitial();
    m->ShowRewarded("x3");
    EXPECT_EQ(m->place, "x3");
    EXPECT_TRUE(logs->contains(LogLevel::Info, "[MySDK] Interstitial not ready"));
    EXPECT_TRUE(logs->contains(LogLevel::Info, "[MySDK] Rewarded not ready"));
    step(3);
    // One new load for each of the two shows that found nothing ready.
    EXPECT_EQ(service->requestsAnswered(), answered + 2);
    // No advert came up, so the game must not be left stopped.
    EXPECT_EQ(timeScale(), 1);
}

TEST_F(MySDKAdvertsTest, RewardsGoToTheirPlaceOnlyWhenEarned) {
    struct Case {
        const char* place;
        int framesWatched;  // the countdown is 1 s
        int coins;          // after a level with 5 coins
        int upgrades;
    };
    // 15 frames are 1.5 s, past the 1 s countdown, so the reward is earned; 5 frames are 0.5 s and
    // it is not. An earned "x3" turns the level's 5 coins into 15. Place names are matched by
    // exact case, so "randomrew" gives nothing.
    const Case cases[] = {
        {"x3", 15, 15, 0},
        {"x3", 5, 0, 0},
        {"RandomRew", 15, 0, 1},
        {"randomrew", 15, 0, 0},
        {"", 15, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        fresh();
        StaticValues::coins = 0;
        int upgrades = 0;
        // The comparison adds 1 for that exact place and 0 for another.
        test::Listening listening{MySDK::rewarded, [&](const std::string& place) { upgrades += place == "RandomRew"; }};
        MySDK* m = sdk();
        auto* result = make("Result")->addComponent<GameController>();
        GameController::instance = result;
        result->coin = 5;
        // The scale is 0 before and during the advert, so the countdown has to run on unscaled
        // time. After closing, it is expected to be 1 and not the 0 found before the show.
        engine->time().timeScale = 0;  // a panel had stopped the game
        m->ShowRewarded(c.place);
        EXPECT_EQ(timeScale(), 0);
        step(c.framesWatched);
        closeAdvert();
        EXPECT_EQ(StaticValues::coins, c.coins);
        EXPECT_EQ(upgrades, c.upgrades);
        EXPECT_EQ(timeScale(), 1);
        // The mark must be cleared, or the next advert closed early would still pay out.
        EXPECT_FALSE(m->_rewardEarned);
        EXPECT_TRUE(m->_rewardedAd) << "a new rewarded advert is loaded";
    }
}

TEST_F(MySDKAdvertsTest, AppOpenShowsAtColdStartOnceThenAfterThirtySecondsAway) {
    MySDK* m = sdk(options(), true);
    ASSERT_NE(service->showing(), nullptr) << "the cold-start show";
    EXPECT_EQ(service->showing()->format(), AdFormat::AppOpen);
    EXPECT_EQ(timeScale(), 1) << "app-open adverts leave the time scale alone";
    EXPECT_TRUE(m->_coldShown);
    closeAdvert();
    EXPECT_EQ(service->showing(), nullptr) << "the next one is only kept ready";
    struct Case {
        std::chrono::seconds away;
        bool shows;
    };
    for (const Case c : {Case{29s, false}, Case{30s, true}}) {
        engine->applicationPause(true);
        // Moved between pause and resume, so the manager sees it as time away. 29 s is too short
        // and exactly 30 s is enough.
        wall += c.away;
        engine->applicationPause(false);
        step(2);
        EXPECT_EQ(service->showing() != nullptr, c.shows) << c.away.count();
        if (c.shows) closeAdvert();
    }
}

TEST_F(MySDKAdvertsTest, BannerSizeFollowsTheSafeArea) {
    struct Case {
        float width, height;
        float widthPercent, heightPercent;
        int w, h;
    };
    // 12 percent of 800 is 96. 12 percent of 350 is 42 and is raised to the least height, 50; 2
    // percent of 400 is 8 and is raised to the least width, 20. 250 percent is cut to the safe
    // area. Halves round to the even number: 20.5 becomes 20 and 21.5 becomes 22.
    const Case cases[] = {
        {411, 800, 100, 12, 411, 96},
        {411, 350, 100, 12, 411, 50},
        {400, 800, 2, 12, 20, 96},
        {400, 800, 250, 12, 400, 96},
        {41, 800, 50, 12, 20, 96},
        {43, 800, 50, 12, 22, 96},
        {400, 700, 100, 250, 400, 700},
    };
    MySDK* m = sdk();
    for (const Case& c : cases) {
        ui->setSafeArea(Rect{0, 0, c.width, c.height});
        m->bannerWidthPercent = c.widthPercent;
        m->bannerHeightPercent = c.heightPercent;
        int w = 0, h = 0;
        // No frame runs after the changes above, so the size must be worked out from the current
        // values at each call.
        m->GetBannerSizeDp(w, h);
        EXPECT_EQ(w, c.w) << c.width << " x " << c.height;
        EXPECT_EQ(h, c.h) << c.width << " x " << c.height;
    }
}

TEST_F(MySDKAdvertsTest, OneBannerAtATimeAndTheRefreshLoopReplacesIt) {
    MySDK* m = sdk();
    m->ShowBanner();
    m->ShowBanner();
    ASSERT_EQ(service->banners().size(), 1u);
    auto first = m->_banner;
    EXPECT_EQ(first->size().width, 411);
    EXPECT_EQ(first->size().height, 96);
    // The refresh loop waits for a first impression, so these frames must pass before it is
    // checked.
    step(3);
    EXPECT_TRUE(first->isVisible() && first->isLoaded());
    EXPECT_TRUE(m->_bannerRefreshLoop) << "started by the first impression";
    m->gamabannerclose();
    EXPECT_TRUE(service->banners().empty());
    // Closing the banner does not end the loop. The extra 0.3 s leaves a few frames for the
    // refresh to happen after its full wait.
    run(m->bannerRefreshSeconds + 0.3, kFrame);
    ASSERT_EQ(service->banners().size(), 1u) << "the loop makes a new one";
    EXPECT_NE(m->_banner, first);
}

TEST_F(MySDKAdvertsTest, AFailedBannerIsKeptUntilClosed) {
    AdvertisingOptions o = options();
    o.fillRate = 0;
    MySDK* m = sdk(o);
    step(2);
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "[MySDK] Banner failed: No fill"));
    // The manager made this banner itself during sdk(). While it is held, another ShowBanner
    // changes nothing, even though it failed; closing it clears the way for a new one.
    auto failed = m->_banner;
    m->ShowBanner();
    EXPECT_EQ(m->_banner, failed);
    m->closebanner();
    m->ShowBanner();
    EXPECT_NE(m->_banner, failed);
}

TEST_F(MySDKAdvertsTest, DestructionTakesEverythingDown) {
    MySDK* m = sdk(options(), true);
    closeAdvert();
    // Makes sure there is something of each kind to take down, so the checks below cannot pass on
    // an empty manager.
    ASSERT_TRUE(m->_interstitial && m->_rewardedAd && m->_banner);
    // Copied out because m is gone after the destruction and its fields can no longer be read.
    auto interstitial = m->_interstitial;
    engine->destroy(m->gameObject());
    step();
    EXPECT_TRUE(interstitial->destroyed());
    EXPECT_TRUE(service->banners().empty());
    engine->applicationPause(true);
    engine->applicationPause(false);
    step(2);
    EXPECT_EQ(service->showing(), nullptr);
}

}  // namespace
