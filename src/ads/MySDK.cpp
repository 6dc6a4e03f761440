/*
 * Starts the game and runs its adverts: the first copy survives scene loads, picks the language,
 * shows the banner and opens scene 1 after a delay. Each full-screen advert goes round the same
 * circle: a loader delivers an ad, the ad is kept until shown, and its closing destroys it and
 * requests the next. Callbacks hold a Ref to the component and check it before use. Interstitial
 * and rewarded adverts stop game time while they show, so each of their ways of closing has to set
 * it running again.
 */
#include "ads/MySDK.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"
#include "engine/services/AdvertisingService.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/ui/UiSystem.h"
#include "i18n/lang_static.h"
#include "state/SaveS.h"

#include <algorithm>
#include <cmath>
#include <limits>

void MySDK::awake() {
    if (Instance && Instance.get() != this) {
        destroy(gameObject());
        return;
    }
    Instance = this;
    engine().keepAcrossLoads(*gameObject());
    // Adverts begin loading here, ahead of start(). A later copy has returned above, so it makes
    // no loaders and requests nothing.
    setupAdverts();
}

void MySDK::start() {
    if (Instance.get() != this) return;
    SaveS::load();
    if (fps_lock) engine().time().targetFrameRate = kLockedFrameRate;
    chooseLanguage();
    ShowBanner();
    // The menu is read while the boot screen shows, and its letters drawn
    // into the atlas, so it is ready when the wait ends.
    if (auto* scenes = engine().service<engine::SceneManager>()) {
        engine::Ref<MySDK> self = this;
        scenes->preloadScene(1).onCompleted([self](const engine::AssetHandle<engine::SceneAsset>& menu) {
            MySDK* me = self.get();
            auto* ui = me ? me->engine().service<engine::UiSystem>() : nullptr;
            // Nothing when the menu has opened meanwhile: it prepared its own letters.
            const auto asset = menu.result();
            if (ui && asset) ui->prepareLetters(asset->content());
        });
    }
    // The delay runs independently of the preload: the menu is opened when the time is up, whether
    // or not the preload has finished.
    startRoutine(load_scene());
}

engine::Routine MySDK::load_scene() {
    co_await engine::waitSeconds(kMenuDelaySeconds);
    auto* scenes = engine().service<engine::SceneManager>();
    if (!scenes) {
        log().error("[MySDK] No scene manager; the menu cannot open");
        co_return;
    }
    scenes->loadScene(1);
}

// A device language other than these four leaves the texts as they were.
void MySDK::chooseLanguage() {
    const auto* device = engine().service<engine::DeviceLanguage>();
    if (!device) {
        log().warning("[MySDK] The device language is unknown; the texts stay Russian");
        return;
    }
    if (device->is("en")) lang_static::en();
    else if (device->is("fr")) lang_static::fr();
    else if (device->is("de")) lang_static::de();
    else if (device->is("it")) lang_static::it();
}

// ---- Full-screen adverts ------------------------------------------------------------

namespace {

// An infinite result passes every finite minimum, so a first interstitial is not held back by a
// cooldown when its last time is still the smallest value.
double secondsBetween(MySDK::UtcTime from, MySDK::UtcTime to) {
    // "Never" (the smallest time) is infinitely long ago, without overflowing.
    if (from == MySDK::UtcTime::min()) return std::numeric_limits<double>::infinity();
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

// May return null, which each caller has to check. The warning is logged once per component,
// however often this is called.
engine::AdvertisingService* MySDK::ads() {
    auto* service = engine().service<engine::AdvertisingService>();
    if (!service && !warnedNoAds_) {
        warnedNoAds_ = true;
        log().warning("[MySDK] The engine has no advertising service; adverts are off");
    }
    return service;
}

// The clock, when set, replaces the system time for both the cooldown and the hot-start check.
MySDK::UtcTime MySDK::now() const { return clock ? clock() : std::chrono::system_clock::now(); }

void MySDK::setTimeScale(double scale) { engine().time().timeScale = scale; }

// Each set-up comes before its request, because a request without a loader does nothing.
void MySDK::setupAdverts() {
    SetupInterstitial();
    RequestInterstitial();
    SetupRewarded();
    RequestRewarded();
    if (enableAppOpenAds) {
        SetupAppOpen();
        RequestAppOpen();
    }
}

void MySDK::SetupInterstitial() {
    engine::AdvertisingService* service = ads();
    if (!service) return;
    // A unit id from the service's options replaces the component's own; an empty option leaves it
    // alone. The other advert kinds follow the same rule.
    if (!service->options().interstitialUnit.empty()) interstitialAdUnitId = service->options().interstitialUnit;
    _interstitialLoader = service->makeLoader<engine::InterstitialAdLoader>();
    engine::Ref<MySDK> self = this;
    _interstitialLoader->loaded.add([self](std::shared_ptr<engine::InterstitialAd> ad) {
        MySDK* me = self.get();
        if (!me) return;
        me->_interstitial = ad;
        ad->shown.add([self] {
            if (MySDK* me = self.get()) me->setTimeScale(0);
        });
        // Shared by dismissal and failure to show, since ShowInterstitial() stops time before
        // either can happen. The used ad is destroyed before the next one is requested, and time
        // restarts last.
        auto closed = [self] {
            MySDK* me = self.get();
            if (!me) return;
            me->CleanupInterstitial();
            me->RequestInterstitial();
            me->setTimeScale(1);
        };
        ad->failedToShow.add([closed](const std::string&) { closed(); });
        ad->dismissed.add(closed);
    });
    // Nothing is retried here. The next ShowInterstitial() past the cooldown finds no ad and
    // requests one.
    _interstitialLoader->failedToLoad.add([self](const std::string& message) {
        if (MySDK* me = self.get()) me->log().warning("[MySDK] Interstitial failed to load: {}", message);
    });
}

void MySDK::RequestInterstitial() {
    if (_interstitialLoader) _interstitialLoader->load({interstitialAdUnitId});
}

void MySDK::CleanupInterstitial() {
    if (!_interstitial) return;
    _interstitial->destroy();
    _interstitial = nullptr;
}

void MySDK::SetupRewarded() {
    engine::AdvertisingService* service = ads();
    if (!service) return;
    if (!service->options().rewardedUnit.empty()) rewardedAdUnitId = service->options().rewardedUnit;
    _rewardedLoader = service->makeLoader<engine::RewardedAdLoader>();
    engine::Ref<MySDK> self = this;
    _rewardedLoader->loaded.add([self](std::shared_ptr<engine::RewardedAd> ad) {
        MySDK* me = self.get();
        if (!me) return;
        me->_rewardedAd = ad;
        ad->shown.add([self] {
            if (MySDK* me = self.get()) me->setTimeScale(0);
        });
        // Earning only sets a flag; the reward is handed out when the ad is dismissed.
        ad->rewarded.add([self](const engine::AdReward&) {
            if (MySDK* me = self.get()) me->_rewardEarned = true;
        });
        // No reward is given on this path, and the clean-up clears the flag as well.
        ad->failedToShow.add([self](const std::string&) {
            MySDK* me = self.get();
            if (!me) return;
            me->CleanupRewarded();
            me->RequestRewarded();
            me->setTimeScale(1);
        });
        ad->dismissed.add([self] {
            MySDK* me = self.get();
            if (!me) return;
            // Must come before CleanupRewarded(), which clears the flag.
            if (me->_rewardEarned) me->GrantRewardByPlace(me->place);
            // The reward's listeners may destroy this component, so the Ref is tested again before
            // me is used.
            if (!self) return;
            me->CleanupRewarded();
            me->RequestRewarded();
            me->setTimeScale(1);
        });
    });
    _rewardedLoader->failedToLoad.add([self](const std::string& message) {
        if (MySDK* me = self.get()) me->log().warning("[MySDK] Rewarded failed to load: {}", message);
    });
}

void MySDK::RequestRewarded() {
    if (_rewardedLoader) _rewardedLoader->load({rewardedAdUnitId});
}

void MySDK::CleanupRewarded() {
    if (_rewardedAd) {
        _rewardedAd->destroy();
        _rewardedAd = nullptr;
    }
    // Cleared even when no ad is held, so an earned flag cannot carry over to the next ad.
    _rewardEarned = false;
}

void MySDK::SetupAppOpen() {
    engine::AdvertisingService* service = ads();
    if (!service) return;
    if (!service->options().appOpenUnit.empty()) appOpenAdUnitId = service->options().appOpenUnit;
    _appOpenLoader = service->makeLoader<engine::AppOpenAdLoader>();
    engine::Ref<MySDK> self = this;
    _appOpenLoader->loaded.add([self](std::shared_ptr<engine::AppOpenAd> ad) {
        MySDK* me = self.get();
        if (!me) return;
        me->_appOpenAd = ad;
        // Unlike the other two kinds, app-open adverts leave the time scale alone, so closing has
        // none to restore.
        auto closed = [self] {
            MySDK* me = self.get();
            if (!me) return;
            me->CleanupAppOpen();
            me->RequestAppOpen();
        };
        ad->failedToShow.add([closed](const std::string&) { closed(); });
        ad->dismissed.add(closed);
        // Only the first ad to load is shown by itself; those requested after it wait for a return
        // to the app.
        if (me->showAppOpenOnColdStart && !me->_coldShown) {
            me->TryShowAppOpen();
            me->_coldShown = true;
        }
    });
    _appOpenLoader->failedToLoad.add([self](const std::string& message) {
        if (MySDK* me = self.get()) me->log().warning("[MySDK] AppOpen failed to load: {}", message);
    });
    // The id is kept so that onDestroy() can remove the listener from the service, which outlives
    // this call.
    appStateListener_ = service->appStateChanged().add([self, service](engine::AppState state) {
        if (MySDK* me = self.get()) me->HandleAppStateChanged(service, state);
    });
}

void MySDK::RequestAppOpen() {
    if (_appOpenLoader) _appOpenLoader->load({appOpenAdUnitId});
}

void MySDK::CleanupAppOpen() {
    if (!_appOpenAd) return;
    _appOpenAd->destroy();
    _appOpenAd = nullptr;
}

// With no ad ready this only requests one; it is not shown on arrival unless the cold-start rule
// applies.
void MySDK::TryShowAppOpen() {
    if (_appOpenAd)
        _appOpenAd->show();
    else
        RequestAppOpen();
}

void MySDK::onApplicationPause(bool paused) {
    if (paused) _lastPausedAt = now();
}

void MySDK::HandleAppStateChanged(engine::AdvertisingService* sender, engine::AppState args) {
    // A smallest-value pause time means the app has not been paused yet, so this is no return to
    // it.
    if (!enableAppOpenAds || args == engine::AppState::Background || _lastPausedAt == UtcTime::min()) return;
    // The limit itself counts: with a minimum of 30 seconds, 29.9 seconds away shows nothing and
    // 30 shows the ad.
    if (secondsBetween(_lastPausedAt, now()) >= hotStartMinSeconds) TryShowAppOpen();
}

// The cooldown is counted from the call to show(), not from the dismissal. A call that finds no ad
// leaves the time unchanged, so the player's next try is not delayed by it.
void MySDK::ShowInterstitial() {
    const UtcTime t = now();
    if (secondsBetween(lastInterstitialTime, t) < interstitialCooldown) return;
    if (_interstitial) {
        setTimeScale(0);
        _interstitial->show();
        lastInterstitialTime = t;
    } else {
        RequestInterstitial();
        log().info("[MySDK] Interstitial not ready");
    }
}

void MySDK::ShowRewarded(std::string placement) {
    // Kept in a member because the reward is granted much later, on dismissal, by this name.
    place = std::move(placement);
    if (_rewardedAd) {
        // A flag left from an earlier showing must not pay out for this one.
        _rewardEarned = false;
        setTimeScale(0);
        // The card tells the player what watching it to the end gives.
        _rewardedAd->setPlacement(place);
        _rewardedAd->show();
    } else {
        RequestRewarded();
        log().info("[MySDK] Rewarded not ready");
    }
}

// Only these two placements raise the rewarded event; an ad watched under another name gives
// nothing.
void MySDK::GrantRewardByPlace(const std::string& p) {
    if (p == "x3" || p == "RandomRew") rewarded(p);
}

void MySDK::ready() {}
void MySDK::stop() {}
void MySDK::loadedAPI() {}

// ---- Banner ------------------------------------------------------------------------------

void MySDK::GetBannerSizeDp(int& widthDp, int& heightDp) {
    // Without a UI system the area stays zero, which yields a width of 1 and the minimum height.
    // Percentages are clamped to 5 to 100 before use: 50 percent of 411 dp is 205.5 and becomes
    // 206, while 50 percent of 409 dp is 204.5 and becomes 204.
    engine::Rect safe{0, 0, 0, 0};
    if (auto* ui = engine().service<engine::UiSystem>()) safe = ui->safeArea();
    engine::AdvertisingService* service = ads();
    auto toDp = [service](float pixels) { return service ? service->pixelsToDp(pixels) : pixels; };
    // The cast to int drops any fraction of a pixel before the conversion to dp.
    const double W = toDp(float(int(safe.width)));
    const double H = toDp(float(int(safe.height)));
    // nearbyint rounds an exact half to the even neighbour.
    widthDp = std::max(1, int(std::nearbyint(std::clamp(double(bannerWidthPercent), 5.0, 100.0) / 100.0 * W)));
    // The minimum is applied after rounding, so a small percentage cannot go below it.
    heightDp = std::max(minInlineHeightDp,
                        int(std::nearbyint(std::clamp(double(bannerHeightPercent), 5.0, 100.0) / 100.0 * H)));
}

void MySDK::ShowBanner() {
    // One banner at a time: a second call changes nothing until closebanner() has run.
    if (_banner) return;
    engine::AdvertisingService* service = ads();
    if (!service) return;
    if (!service->options().bannerUnit.empty()) bannerAdUnitId = service->options().bannerUnit;
    int widthDp = 0, heightDp = 0;
    GetBannerSizeDp(widthDp, heightDp);
    const engine::AdSize size =
        useStickyBanner ? engine::AdSize::sticky(widthDp) : engine::AdSize::inlineAdaptive(widthDp, heightDp);
    _banner = service->createBanner(bannerAdUnitId, size, engine::AdPosition::Bottom);
    // The screens make room for the banner from now on, not when it comes:
    // they stand still while it loads and each time it is refreshed.
    if (auto* ui = engine().service<engine::UiSystem>()) ui->setWantedBannerBands(float(size.height) * ui->dpScale(), 0);
    // The banner's own callbacks hold it weakly; a shared pointer there would make the banner keep
    // itself alive.
    std::weak_ptr<engine::BannerView> banner = _banner;
    engine::Ref<MySDK> self = this;
    _banner->loaded.add([banner] {
        if (auto b = banner.lock()) b->show();
    });
    _banner->failedToLoad.add([self, banner](const std::string& message) {
        MySDK* me = self.get();
        if (!me) return;
        me->log().warning("[MySDK] Banner failed: {}", message);
        // Only the current banner may give the room back: a late failure of a replaced one must
        // not take it from its successor. The null test matters, as two empty pointers would
        // compare equal.
        if (me->_banner && me->_banner == banner.lock())
            if (auto* ui = me->engine().service<engine::UiSystem>()) ui->setWantedBannerBands(0, 0);
    });
    // The first impression starts the refresh loop. Later banners make impressions too, and the
    // handle check keeps them from starting a second loop.
    _banner->impression.add([self](const engine::ImpressionData&) {
        MySDK* me = self.get();
        if (me && me->autoRefreshBanner && !me->_bannerRefreshLoop) me->_bannerRefreshLoop = me->startRoutine(me->BannerRefreshLoop());
    });
    // Loading starts after the listeners are attached, so no result can be missed.
    _banner->load({});
}

void MySDK::closebanner() {
    if (!_banner) return;
    _banner->destroy();
    _banner = nullptr;
    // During a refresh the reserved room is kept, or the screens would jump for the moment between
    // two banners.
    if (refreshingBanner_) return;
    if (auto* ui = engine().service<engine::UiSystem>()) ui->setWantedBannerBands(0, 0);
}

void MySDK::gamabanner() { ShowBanner(); }

void MySDK::gamabannerclose() { closebanner(); }

// The flag covers only the closing call and is down again before the routine waits, so a close
// from elsewhere still frees the room. The new banner follows one frame after the old one is
// destroyed.
engine::Routine MySDK::BannerRefreshLoop() {
    for (;;) {
        co_await engine::waitSeconds(bannerRefreshSeconds);
        refreshingBanner_ = true;
        closebanner();
        refreshingBanner_ = false;
        co_await engine::nextFrame();
        ShowBanner();
    }
}

void MySDK::onDestroy() {
    // The loop is stopped first, so it cannot open a new banner after the clean-up. A duplicate
    // removed in awake() has no loop, banner or ads, so the steps below find nothing to release
    // and leave the first copy's banner room alone.
    if (_bannerRefreshLoop) {
        stopRoutine(_bannerRefreshLoop);
        _bannerRefreshLoop = {};
    }
    // Tearing down must not stop the rest of the game's clean-up.
    try {
        closebanner();
        CleanupInterstitial();
        CleanupRewarded();
        if (enableAppOpenAds) {
            if (auto* service = engine().service<engine::AdvertisingService>())
                if (appStateListener_) service->appStateChanged().remove(appStateListener_);
            appStateListener_ = 0;
            CleanupAppOpen();
        }
    } catch (...) {
    }
}
