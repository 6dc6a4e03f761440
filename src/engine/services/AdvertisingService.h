#pragma once
// AdvertisingService: the local advertising network, in the shape of a
// phone advertising SDK (loaders, full-screen adverts, banners, the dp
// conversion and the application-state notification), fully working on
// this machine.
//
// Requests are answered after `latency` seconds of real time (frame times
// added up, so a headless run gives the same answers every time); a share
// `fillRate` of them is filled, drawn from a generator seeded with the
// engine's seed. An interstitial or rewarded advert on screen is a card over
// everything with a countdown and a close button; a rewarded advert pays
// its reward only once the countdown has run out, so closing it early pays
// nothing. An app-open advert is a splash that closes itself after
// `appOpenSeconds`, as the game's start-up screen would. Banners are strips at the top or bottom centre. Without a UI
// system the same happens with nothing drawn (closeAdvert() stands in for
// the close button).
//
// While a full-screen advert is on screen, and for kCloseGuardSeconds after
// the player has closed it, the game reads no input (Input::setBlocked) and presses land
// on the advert or on a clear guard over the screen, so a second tap on the
// close button does not fall through to the game under it. An interstitial
// or rewarded advert also holds game time still (Time::held) for as long as
// it is on screen, whatever the game sets the time scale to meanwhile;
// app-open adverts leave game time running.
//
// What the adverts show are the game's own promotions (AdCreative.h), read
// from the template ads.creatives names: each full-screen advert shown and
// each banner loaded draws one of those made for its kind from a generator
// seeded with the engine's seed, so the same seed shows the same creatives
// in the same order. Their texts are in the device's language (English,
// German, French or Italian, else Russian, as the game's own texts choose).
// Without the template (an engine with no catalogue) a plain card naming
// the game stands in.
//
// Every event reaches the game in the completion phase of the frame
// (EngineService::completions), on the main thread, never inside the call
// that caused it.
//
// Settings (assets/settings.json, "ads" section):
//   ads.fillRate      share of requests filled, 0 to 1                 (1)
//   ads.latency       seconds until a request is answered              (0.5)
//   ads.countdown     seconds a full-screen advert counts down         (5)
//   ads.appOpenSeconds  seconds an app-open advert stays before it closes itself (1.5)
//   ads.rewardAmount  amount a rewarded advert reports                 (1)
//   ads.rewardType    type a rewarded advert reports                   ("coins")
//   ads.creatives     template of the house creatives                  ("ad_creatives")
//   ads.advertiser    the advertiser named on every creative           ("Kitten")
//   ads.bannerUnit, ads.interstitialUnit, ads.rewardedUnit, ads.appOpenUnit
//                     production ad units; empty: the game's own defaults

#include "engine/core/Engine.h"
#include "engine/services/AdCreative.h"
#include "engine/services/AdvertTypes.h"
#include "engine/services/BannerView.h"
#include "engine/services/FullScreenAd.h"

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {

class AdvertOverlay;
class ObjectTemplate;
class Settings;

struct AdvertisingOptions {
    double fillRate = 1;
    double latency = 0.5;     // s of real time
    double countdown = 5;     // s of real time
    double appOpenSeconds = 1.5;  // s of real time
    AdReward reward;
    std::string bannerUnit;
    std::string interstitialUnit;
    std::string rewardedUnit;
    std::string appOpenUnit;
    std::string creatives = "ad_creatives";
    std::string advertiser = "Kitten";

    // The "ads" keys of the settings; a value out of range is clamped with a warning.
    static AdvertisingOptions read(const Settings& settings, Log& log);
};

class AdvertisingService : public EngineService {
public:
    explicit AdvertisingService(Engine& engine, AdvertisingOptions options = {});
    ~AdvertisingService() override;

    const AdvertisingOptions& options() const { return options_; }

    // ---- Making things ---------------------------------------------------------
    template <class Loader>
    std::shared_ptr<Loader> makeLoader() {
        return std::make_shared<Loader>(link());
    }
    std::shared_ptr<BannerView> createBanner(std::string adUnitId, AdSize size, AdPosition position);

    // ---- Screen ------------------------------------------------------------------
    // Screen pixels to density-independent pixels, at the UI system's density
    // (1:1 without one).
    float pixelsToDp(float pixels) const;

    // ---- Application state ---------------------------------------------------------
    // Raised when the application goes to the background or comes back.
    Event<AppState>& appStateChanged();
    // Reports a change of state (the window does it on focus changes).
    void setApplicationState(AppState state);
    AppState applicationState() const { return appState_; }

    // ---- What is on screen -------------------------------------------------------------
    // The full-screen advert on screen, or null.
    const FullScreenAd* showing() const { return showing_.lock().get(); }
    // Real seconds left on its countdown (0 when none).
    double countdownLeft() const { return countdownLeft_; }
    // The card's close button and the advert itself being pressed.
    void closeAdvert();
    void clickAdvert();
    // Banners not destroyed, in the order they were made.
    std::vector<std::shared_ptr<BannerView>> banners() const;
    // A press on a banner's strip.
    void clickBanner(BannerView& banner);

    // ---- Creatives -----------------------------------------------------------------------
    // The house creatives and the network's words.
    const AdCreatives& creatives();
    // The creative on the full-screen card, or null when none shows.
    const AdCreative* showingCreative();
    // The creative a loaded banner shows, or null before it has loaded.
    const AdCreative* bannerCreative(const BannerView& banner);
    // The language the creatives speak: the device's two-letter code.
    std::string language() const;

    // Requests answered so far, filled or not (tests).
    int requestsAnswered() const { return answered_; }

    // Real seconds after an advert has gone during which input still does
    // not reach the game: about the time between the two taps of a double tap.
    static constexpr double kCloseGuardSeconds = 0.5;

    void frameStart() override;
    void completions() override;

private:
    friend class FullScreenAd;
    template <class Ad>
    friend class AdLoader;
    friend class BannerView;

    AdvertisingLink link() const { return self_; }
    // Queues f for the completion phase at least delay real seconds from now.
    void post(double delay, std::function<void()> f);
    // Draws whether a request is filled; "" when it is, else the reason.
    std::string answer(const AdRequest& request);

    void requestAd(AdFormat format, const AdRequest& request,
                   std::function<void(std::shared_ptr<FullScreenAd>, const std::string&)> done);
    void showAd(FullScreenAd& ad);
    void destroyAd(FullScreenAd& ad);
    // Takes the card away; a guard stands for a moment when the player closed it.
    void endCard(bool guard);
    // Ends the showing advert with its dismissed event.
    void dismiss(bool byPlayer);
    // Blocks the game's input and holds its time while the screen is covered.
    void coverGame();
    // Counts the card down by dt real seconds; pays a rewarded advert's reward at 0.
    void frameStartCountdown(double dt);
    void loadBanner(BannerView& banner, const AdRequest& request);
    void bannerVisibility(BannerView& banner);
    void destroyBanner(BannerView& banner);
    void ensureWatcher();
    // Draws a creative for a kind of advert (banner: format empty); its index, or -1 for the stand-in.
    int drawCreative(const AdFormat* format);
    const AdCreative* creativeAt(int index);
    // What a rewarded advert for the game's reward place gives, in the creatives' language.
    std::string rewardText(const std::string& placement);
    AdvertOverlay* overlay();

    Engine& engine_;
    AdvertisingOptions options_;
    std::shared_ptr<AdvertisingService* const> self_;
    std::mt19937_64 fill_;
    std::mt19937_64 pick_;  // draws the creatives, apart from the fills so these stay as they were
    int answered_ = 0;

    std::shared_ptr<const ObjectTemplate> creativesTemplate_;
    const AdCreatives* creatives_ = nullptr;
    bool creativesTried_ = false;
    AdCreatives standIn_;
    int showingCreative_ = -1;

    struct Pending {
        double due = 0;  // unscaled time
        std::function<void()> deliver;
    };
    std::vector<Pending> pending_;
    std::vector<Pending> delivering_;

    std::weak_ptr<FullScreenAd> showing_;
    double countdownLeft_ = 0;
    bool rewardDue_ = false;   // the showing rewarded advert still has its reward to pay
    bool closesItself_ = false;  // the showing advert ends with its countdown (app-open)
    double guardLeft_ = 0;       // real seconds the guard after an advert still stands

    std::vector<std::weak_ptr<BannerView>> banners_;

    Event<AppState> appStateChanged_;
    AppState appState_ = AppState::Foreground;
    bool watching_ = false;

    std::unique_ptr<AdvertOverlay> overlay_;
};

// ---- Loader template ------------------------------------------------------------------

template <class Ad>
void AdLoader<Ad>::load(const AdRequest& request) {
    auto service = link_.lock();
    if (!service) return;
    std::weak_ptr<AdLoader<Ad>> self = this->weak_from_this();
    (*service)->requestAd(Ad::kFormat, request, [self](std::shared_ptr<FullScreenAd> ad, const std::string& error) {
        auto loader = self.lock();
        if (!loader) return;
        if (ad)
            loader->loaded(std::static_pointer_cast<Ad>(ad));
        else
            loader->failedToLoad(error);
    });
}

}  // namespace engine
