#pragma once
// MySDK: the advertising manager, which is also the component that starts
// the game. The first copy becomes the single instance kept across scene
// loads; before its first frame it loads the saved state, caps the frame
// rate if asked, chooses the texts from the device language, asks for the
// banner and, 2 s of game time later, opens the menu (build index 1). A
// later copy (the boot scene opened again) removes itself at creation and
// does nothing else.
//
// Sections of the fields: start-up; full-screen adverts; banner; rewards.

#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"

#include "engine/services/AdvertTypes.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class InterstitialAdLoader;
class InterstitialAd;
class RewardedAdLoader;
class RewardedAd;
class AppOpenAdLoader;
class AppOpenAd;
class BannerView;
class AdvertisingService;
}  // namespace engine

class MySDK : public engine::Component {
public:
    using UtcTime = std::chrono::system_clock::time_point;

    static inline engine::Ref<MySDK> Instance;  // the live manager; set by the first copy
    bool fps_lock = false;                      // cap the frame rate at 33 per second at start-up

    std::string interstitialAdUnitId = "ca-app-pub-3940256099942544/1033173712";  // demo unit
    std::string rewardedAdUnitId = "ca-app-pub-3940256099942544/5224354917";      // demo unit
    std::string appOpenAdUnitId = "ca-app-pub-3940256099942544/9257395921";       // demo unit
    bool enableAppOpenAds = true;        // app-open adverts are loaded and shown only when set
    bool showAppOpenOnColdStart = true;  // show the first app-open advert as soon as it has loaded
    float hotStartMinSeconds = 30;       // least time in the background before an app-open advert, s
    float interstitialCooldown = 30;     // least time between two interstitials, s of wall-clock time

    std::string bannerAdUnitId = "ca-app-pub-3940256099942544/6300978111";  // demo unit
    bool useStickyBanner = false;      // sticky size (width only) instead of inline
    int minInlineHeightDp = 50;        // least banner height, dp
    float bannerWidthPercent = 100;    // banner width, % of the safe area's width
    float bannerHeightPercent = 12;    // banner height, % of the safe area's height
    bool autoRefreshBanner = true;     // refresh loop from the first impression on
    float bannerRefreshSeconds = 20;   // refresh period, s of game time
    engine::RoutineHandle _bannerRefreshLoop;      // the refresh loop, once started
    std::shared_ptr<engine::BannerView> _banner;   // the current banner

    UtcTime lastInterstitialTime = UtcTime::min();  // when the last interstitial was shown; min: never
    std::shared_ptr<engine::InterstitialAdLoader> _interstitialLoader;
    std::shared_ptr<engine::InterstitialAd> _interstitial;  // loaded, ready to show
    std::shared_ptr<engine::RewardedAdLoader> _rewardedLoader;
    std::shared_ptr<engine::RewardedAd> _rewardedAd;        // loaded, ready to show
    bool _rewardEarned = false;                             // the current rewarded advert earned its reward
    std::shared_ptr<engine::AppOpenAdLoader> _appOpenLoader;
    std::shared_ptr<engine::AppOpenAd> _appOpenAd;          // loaded, ready to show
    bool _coldShown = false;                                // the cold-start app-open show is done
    UtcTime _lastPausedAt = UtcTime::min();                 // when the game last went to the background
    std::string place;                                      // reward place of the last rewarded request
    std::function<UtcTime()> clock;  // the wall clock in UTC; empty: the system's (tests set their own)

    // A watched rewarded advert pays its place: "x3" (the result screen
    // listens) or "RandomRew" (the menu's random upgrade).
    static inline engine::Event<const std::string&> rewarded;

    // Game seconds between the start-up and the menu.
    static constexpr double kMenuDelaySeconds = 2.0;
    // Frame rate the start-up caps at when fps_lock is set.
    static constexpr int kLockedFrameRate = 33;

    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;
    void onDestroy() override;

    // Opens the menu 2 s of game time after the start-up.
    engine::Routine load_scene();

    // ---- Full-screen adverts ----
    // Shows the loaded interstitial unless one was shown less than
    // interstitialCooldown s of wall-clock time ago.
    void ShowInterstitial();
    // Shows the loaded rewarded advert; once watched, its reward goes to placement.
    void ShowRewarded(std::string placement);
    // Notification points of the result screen; they do nothing.
    void ready();
    void stop();
    void loadedAPI();

    void SetupInterstitial();
    void RequestInterstitial();
    void CleanupInterstitial();
    void SetupRewarded();
    void RequestRewarded();
    void CleanupRewarded();
    void SetupAppOpen();
    void RequestAppOpen();
    void CleanupAppOpen();
    void TryShowAppOpen();
    void HandleAppStateChanged(engine::AdvertisingService* sender, engine::AppState args);
    // Pays a watched rewarded advert: "x3" to the result screen, "RandomRew" to the random upgrade.
    void GrantRewardByPlace(const std::string& p);

    // ---- Banner ----
    // Creates and loads a banner if there is none.
    void ShowBanner();
    void closebanner();
    void gamabanner();
    void gamabannerclose();
    // The banner's size in dp from the safe area.
    void GetBannerSizeDp(int& widthDp, int& heightDp);
    // Every bannerRefreshSeconds of game time: a new banner.
    engine::Routine BannerRefreshLoop();

private:
    // The texts of the device language; Russian, the table's own, for any other.
    void chooseLanguage();

    // The advertising service, or null (warned once).
    engine::AdvertisingService* ads();
    // The loaders of the three kinds and their first loads.
    void setupAdverts();
    UtcTime now() const;
    void setTimeScale(double scale);
    bool warnedNoAds_ = false;
    uint32_t appStateListener_ = 0;  // HandleAppStateChanged's place in the notification
    bool refreshingBanner_ = false;  // closebanner keeps the screens' room for the banner that follows
};

template <>
inline void engine::registerType<MySDK>() {
    engine::reflect<MySDK>("MySDK")
        .field("fps_lock", &MySDK::fps_lock)
        .field("interstitialAdUnitId", &MySDK::interstitialAdUnitId)
        .field("rewardedAdUnitId", &MySDK::rewardedAdUnitId)
        .field("appOpenAdUnitId", &MySDK::appOpenAdUnitId)
        .field("enableAppOpenAds", &MySDK::enableAppOpenAds)
        .field("showAppOpenOnColdStart", &MySDK::showAppOpenOnColdStart)
        .field("hotStartMinSeconds", &MySDK::hotStartMinSeconds)
        .field("interstitialCooldown", &MySDK::interstitialCooldown)
        .field("bannerAdUnitId", &MySDK::bannerAdUnitId)
        .field("useStickyBanner", &MySDK::useStickyBanner)
        .field("minInlineHeightDp", &MySDK::minInlineHeightDp)
        .field("bannerWidthPercent", &MySDK::bannerWidthPercent)
        .field("bannerHeightPercent", &MySDK::bannerHeightPercent)
        .field("autoRefreshBanner", &MySDK::autoRefreshBanner)
        .field("bannerRefreshSeconds", &MySDK::bannerRefreshSeconds)
        .field("_rewardEarned", &MySDK::_rewardEarned)
        .field("_coldShown", &MySDK::_coldShown)
        .field("place", &MySDK::place)
        .method("ShowBanner", &MySDK::ShowBanner)
        .method("ShowInterstitial", &MySDK::ShowInterstitial)
        .method("ShowRewarded", &MySDK::ShowRewarded)
        .method("closebanner", &MySDK::closebanner)
        .method("gamabanner", &MySDK::gamabanner)
        .method("gamabannerclose", &MySDK::gamabannerclose)
        .method("ready", &MySDK::ready)
        .method("stop", &MySDK::stop)
        .method("loadedAPI", &MySDK::loadedAPI);
    engine::Statics::add("MySDK", [] {
        MySDK::Instance = nullptr;
        MySDK::rewarded.clear();
    });
}
