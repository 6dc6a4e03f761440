/*
 * Answers advert requests and runs full-screen adverts and banners through one queue of timed
 * deliveries. A request, a press or a change of state posts a function with a due time, and
 * completions() runs the due ones, which is where the game's handlers are called. frameStart()
 * counts the card and the guard down and renews the hold on input and game time. The game owns its
 * adverts and banners: the service keeps weak pointers to them and they keep a link to the
 * service, so either side may go first. The overlay is made only when there is a UI system; events
 * are posted with or without it.
 */
#include "engine/services/AdvertisingService.h"

#include "engine/data/AssetCatalogue.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/data/Settings.h"
#include "engine/services/AdvertOverlay.h"
#include "engine/services/AppStateWatcher.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {

// The value itself is of no use: initialising it runs the declarations at start-up without
// anything having to call them.
const bool declared = [] {
    Settings::declare({"ads.countdown", SettingKind::Float, "seconds a full-screen advert counts down before its reward, real time"});
    Settings::declare({"ads.appOpenSeconds", SettingKind::Float, "seconds an app-open advert stays on screen before it closes itself, real time"});
    Settings::declare({"ads.rewardAmount", SettingKind::Float, "amount a watched rewarded advert reports"});
    Settings::declare({"ads.rewardType", SettingKind::Text, "type of reward a watched rewarded advert reports"});
    Settings::declare({"ads.creatives", SettingKind::Text, "template of the house creatives the adverts show"});
    Settings::declare({"ads.advertiser", SettingKind::Text, "the advertiser every creative names"});
    return true;
}();

// Returns value unchanged inside [lo, hi], else the nearest bound, with a warning: a fill rate of
// 1.5 becomes 1. Anything not finite becomes lo, so an infinite latency gives 0 and not 60. NaN
// needs its own test because it compares false with both bounds and would pass as in range.
double clampSetting(Log& log, const char* key, double value, double lo, double hi) {
    if (!std::isfinite(value) || value < lo || value > hi) {
        const double fixed = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
        log.warning("Setting {} = {} is outside [{}, {}]; using {}", key, value, lo, hi, fixed);
        return fixed;
    }
    return value;
}

}  // namespace

// The name goes into the impression data of a full-screen advert. The last return is reached only
// by a value outside the enum.
const char* adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "app_open";
    }
    return "interstitial";
}

// The height is 15% of the width, held between 50 and 90 dp: a width of 320 gives 48 and so 50,
// 400 gives 60, and 800 gives 120 and so 90. A width of zero or less counts as 1.
AdSize AdSize::sticky(int widthDp) {
    const int width = std::max(1, widthDp);
    return {Type::Sticky, width, std::clamp(int(std::lround(width * 0.15)), 50, 90)};
}

// Raises a width below 1 to 1 and a height limit below 32 to 32, so neither can be zero or
// negative.
AdSize AdSize::inlineAdaptive(int widthDp, int maxHeightDp) {
    return {Type::Inline, std::max(1, widthDp), std::max(32, maxHeightDp)};
}

// The defaults are the struct's own initial values, passed in as the fallback for each missing
// key. The times and the fill rate are clamped; the reward amount is taken as it is, and an ad
// unit that is not set stays empty.
AdvertisingOptions AdvertisingOptions::read(const Settings& settings, Log& log) {
    AdvertisingOptions o;
    o.fillRate = clampSetting(log, "ads.fillRate", settings.getFloat("ads.fillRate", float(o.fillRate)), 0, 1);
    o.latency = clampSetting(log, "ads.latency", settings.getFloat("ads.latency", float(o.latency)), 0, 60);
    o.countdown = clampSetting(log, "ads.countdown", settings.getFloat("ads.countdown", float(o.countdown)), 0, 120);
    o.appOpenSeconds = clampSetting(log, "ads.appOpenSeconds", settings.getFloat("ads.appOpenSeconds", float(o.appOpenSeconds)), 0, 120);
    o.reward.amount = settings.getFloat("ads.rewardAmount", float(o.reward.amount));
    o.reward.type = settings.getString("ads.rewardType", o.reward.type);
    o.bannerUnit = settings.getString("ads.bannerUnit", "");
    o.interstitialUnit = settings.getString("ads.interstitialUnit", "");
    o.rewardedUnit = settings.getString("ads.rewardedUnit", "");
    o.appOpenUnit = settings.getString("ads.appOpenUnit", "");
    o.creatives = settings.getString("ads.creatives", o.creatives);
    o.advertiser = settings.getString("ads.advertiser", o.advertiser);
    return o;
}

AdvertisingService::AdvertisingService(Engine& engine, AdvertisingOptions options)
    : engine_(engine),
      options_(std::move(options)),
      self_(std::make_shared<AdvertisingService* const>(this)),
      fill_(engine.random().seed() ^ 0x61647673u),
      pick_(engine.random().seed() ^ 0x63726561u) {
    // The stand-in: a plain card naming the game, for an engine without the creatives.
    AdCreative plain;
    plain.name = "kitten";
    plain.title = {"Kitten", "Kitten", "Kitten", "Kitten", "Kitten"};
    // creativeAt() falls back on the first entry of this list, so it must never be empty.
    standIn_.creatives.push_back(plain);
    // The five texts stand in the order Russian, English, German, French, Italian.
    standIn_.badge = {"Реклама", "Ad", "Anzeige", "Pub", "Annuncio"};
    standIn_.advertiser = {"{}", "{}", "{}", "{}", "{}"};
    standIn_.rewardIn = {"{} с", "{} s", "{} s", "{} s", "{} s"};
    standIn_.closeIn = standIn_.rewardIn;
}

AdvertisingService::~AdvertisingService() {
    // Adverts and banners still held by the game find the link empty from here on.
    self_.reset();
}

// ---- Queue ------------------------------------------------------------------------

void AdvertisingService::post(double delay, std::function<void()> f) {
    // Unscaled time keeps the queue moving while an advert holds game time still.
    pending_.push_back({engine_.time().unscaledTime + delay, std::move(f)});
}

void AdvertisingService::completions() {
    // What a delivery posts waits for the next pass, so no event is raised
    // inside the handler of another.
    const double now = engine_.time().unscaledTime;
    delivering_.clear();
    std::vector<Pending> later;
    // Queue order is kept, not order of due time: of two entries that fall due in the same pass,
    // the one posted first runs first. Pairs such as shown before dismissed rely on this.
    for (Pending& p : pending_) (timeReached(now, p.due) ? delivering_ : later).push_back(std::move(p));
    // The queue is replaced before anything is delivered, so what a handler posts is appended to
    // the new one and is not lost or run in this pass.
    pending_ = std::move(later);
    for (Pending& p : delivering_) p.deliver();
    delivering_.clear();
}

// An empty string means filled; anything else is the error text passed to the game. A request
// without an ad unit id counts as answered but uses up no draw.
std::string AdvertisingService::answer(const AdRequest& request) {
    ++answered_;
    if (request.adUnitId.empty()) return "Invalid request: the ad unit id is empty";
    // Drawn for every request, so the sequence of answers depends only on
    // the seed and the order of requests.
    const double draw = std::uniform_real_distribution<double>(0, 1)(fill_);
    // The draw lies in [0, 1), so a rate of 1 fills each request that has an id and a rate of 0
    // fills none. At 0.3, a draw of 0.29 is filled and one of 0.3 is not.
    if (draw >= options_.fillRate) return "No fill";
    return {};
}

// ---- Full-screen adverts --------------------------------------------------------------

void AdvertisingService::requestAd(AdFormat format, const AdRequest& request,
                                   std::function<void(std::shared_ptr<FullScreenAd>, const std::string&)> done) {
    // The function may hold a bare this because the queue is a member and goes with the service.
    // Whether the request is filled is decided at delivery, so draws follow the order of answers;
    // done is called once, with an advert or with an error.
    post(options_.latency, [this, format, request, done = std::move(done)] {
        const std::string error = answer(request);
        if (!error.empty()) {
            done(nullptr, error);
            return;
        }
        std::shared_ptr<FullScreenAd> ad;
        switch (format) {
            case AdFormat::Interstitial: ad = std::make_shared<InterstitialAd>(link(), request.adUnitId); break;
            case AdFormat::Rewarded: ad = std::make_shared<RewardedAd>(link(), request.adUnitId); break;
            case AdFormat::AppOpen: ad = std::make_shared<AppOpenAd>(link(), request.adUnitId); break;
        }
        done(ad, {});
    });
}

// Without a service behind the link the call does nothing and raises no event.
void FullScreenAd::show() {
    if (auto s = link_.lock()) (*s)->showAd(*this);
}

// A second call does nothing. Once destroyed_ is set, deliveries already queued for this advert
// find it and stay silent, and an advert destroyed on screen gets no dismissed event.
void FullScreenAd::destroy() {
    if (destroyed_) return;
    if (auto s = link_.lock()) (*s)->destroyAd(*this);
    destroyed_ = true;
}

// Puts the advert on screen at once but queues its events. An advert can be shown once; a refused
// one gets failedToShow in a later delivery, and a destroyed one gets nothing.
void AdvertisingService::showAd(FullScreenAd& ad) {
    if (ad.destroyed_) return;
    std::weak_ptr<FullScreenAd> weak = ad.weak_from_this();
    auto fail = [this, weak](std::string why) {
        post(0, [weak, why] {
            if (auto a = weak.lock(); a && !a->destroyed()) a->failedToShow(why);
        });
    };
    if (ad.showCalled_) return fail("The advert has already been shown");
    // Tested before showCalled_ is set, so an advert refused because another is on screen can be
    // shown later.
    if (showing()) return fail("Another advert is on screen");
    ad.showCalled_ = true;
    showing_ = weak;
    closesItself_ = ad.format() == AdFormat::AppOpen;
    // With the default options an app-open advert gets 1.5 seconds and the other formats get 5.
    countdownLeft_ = closesItself_ ? options_.appOpenSeconds : options_.countdown;
    rewardDue_ = ad.format() == AdFormat::Rewarded;
    ImpressionData data{ad.adUnitId(), adFormatName(ad.format())};
    // Queued before the countdown starts, so even a countdown of 0 delivers this ahead of the
    // reward or the dismissal.
    post(0, [weak, data] {
        if (auto a = weak.lock(); a && !a->destroyed()) {
            a->shown();
            a->impression(data);
        }
    });
    const AdFormat format = ad.format();
    // Drawn even when there is no overlay, so the sequence of creatives is the same with and
    // without a UI system.
    showingCreative_ = drawCreative(&format);
    if (AdvertOverlay* o = overlay()) {
        AdvertOverlay::Card card{format, *creativeAt(showingCreative_), creatives(), language(), options_.advertiser, {}};
        if (auto* rewarded = dynamic_cast<RewardedAd*>(&ad)) card.gives = rewardText(rewarded->placement());
        o->showCard(card, countdownLeft_);
    }
    coverGame();
    // A zero countdown has nothing to wait for.
    frameStartCountdown(0);
}

// Moves the countdown on and acts when it reaches 0: an app-open advert is dismissed, a rewarded
// one has its reward queued, and an interstitial just stays. The last two remain on screen until
// they are closed or destroyed. At 0.25 seconds a frame, a countdown of 5 ends on the 20th frame.
void AdvertisingService::frameStartCountdown(double dt) {
    auto ad = showing_.lock();
    if (!ad) return;
    countdownLeft_ -= dt;
    // Summed frame times fall a hair short of whole seconds.
    if (countdownLeft_ <= kTimeEpsilon) countdownLeft_ = 0;
    if (overlay_) overlay_->setCountdown(ad->format(), countdownLeft_);
    if (countdownLeft_ > 0) return;
    if (closesItself_) {
        // No guard is asked for, since no press of the player's ended the advert.
        dismiss(false);
        return;
    }
    if (!rewardDue_) return;
    // Cleared before the reward is queued, because this method runs again each frame at 0 while
    // the card stays up and would otherwise pay again. If the player then closes the card, the
    // reward is ahead of the dismissal in the queue and still arrives first.
    rewardDue_ = false;
    std::weak_ptr<FullScreenAd> weak = ad;
    AdReward reward = options_.reward;
    post(0, [weak, reward] {
        auto a = weak.lock();
        if (!a || a->destroyed()) return;
        if (auto* r = dynamic_cast<RewardedAd*>(a.get())) r->rewarded(reward);
    });
}

void AdvertisingService::frameStart() {
    const double dt = engine_.time().unscaledDeltaTime;
    if (guardLeft_ > 0) {
        guardLeft_ -= dt;
        // Summed frame times can end just above zero; without the tolerance the guard would stand
        // a frame longer.
        if (guardLeft_ <= kTimeEpsilon) {
            guardLeft_ = 0;
            if (overlay_) overlay_->hideGuard();
        }
    }
    if (!showing_.expired()) frameStartCountdown(dt);
    // Renewed each frame because two changes do not call it themselves: the guard running out
    // above, and the game letting go of the last pointer to the advert on screen.
    coverGame();
}

// Resets what belongs to the advert on screen, including a reward not yet queued, which is how
// closing early pays nothing. Without guard, a guard still standing from an earlier advert is left
// to run out.
void AdvertisingService::endCard(bool guard) {
    showing_.reset();
    showingCreative_ = -1;
    countdownLeft_ = 0;
    rewardDue_ = false;
    closesItself_ = false;
    if (overlay_) overlay_->hideCard();
    if (guard) {
        guardLeft_ = kCloseGuardSeconds;
        if (overlay_) overlay_->showGuard();
    }
    // Must come last, as it works from showing_ and guardLeft_ as set above.
    coverGame();
}

// Works both holds out afresh from the current state, so calling it again does no harm. The guard
// blocks input but does not hold time. Since Time::held is overwritten here each frame, a value
// set elsewhere does not last.
void AdvertisingService::coverGame() {
    const auto ad = showing_.lock();
    engine_.input().setBlocked(ad || guardLeft_ > 0);
    engine_.time().held = ad && ad->format() != AdFormat::AppOpen;
}

void AdvertisingService::closeAdvert() { dismiss(true); }

// A second call finds showing_ empty and returns, so one showing queues one dismissal.
void AdvertisingService::dismiss(bool byPlayer) {
    auto ad = showing_.lock();
    if (!ad) return;
    std::weak_ptr<FullScreenAd> weak = ad;
    endCard(byPlayer);
    post(0, [weak] {
        if (auto a = weak.lock(); a && !a->destroyed()) a->dismissed();
    });
}

// Only queues the event; the card stays up and its countdown goes on.
void AdvertisingService::clickAdvert() {
    auto ad = showing_.lock();
    if (!ad) return;
    std::weak_ptr<FullScreenAd> weak = ad;
    post(0, [weak] {
        if (auto a = weak.lock(); a && !a->destroyed()) a->clicked();
    });
}

// Destroying an advert that is not the one on screen must leave the current card alone.
void AdvertisingService::destroyAd(FullScreenAd& ad) {
    if (showing_.lock().get() == &ad) endCard(false);
}

// ---- Banners ------------------------------------------------------------------------------

std::shared_ptr<BannerView> AdvertisingService::createBanner(std::string adUnitId, AdSize size, AdPosition position) {
    auto banner = std::make_shared<BannerView>(link(), std::move(adUnitId), size, position);
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& b) { return b.expired(); });
    banners_.push_back(banner);
    return banner;
}

std::vector<std::shared_ptr<BannerView>> AdvertisingService::banners() const {
    std::vector<std::shared_ptr<BannerView>> out;
    for (auto& w : banners_)
        if (auto b = w.lock(); b && !b->destroyed()) out.push_back(b);
    return out;
}

// A request without an ad unit id takes the banner's own. If that is empty too, the load ends in
// failedToLoad.
void BannerView::load(const AdRequest& request) {
    if (destroyed_) return;
    AdRequest r = request;
    if (r.adUnitId.empty()) r.adUnitId = adUnitId_;
    if (auto s = link_.lock()) (*s)->loadBanner(*this, r);
}

// May be called before the banner has loaded: the wish is kept in visible_ and the strip appears
// once the load is answered.
void BannerView::show() {
    if (destroyed_) return;
    visible_ = true;
    if (auto s = link_.lock()) (*s)->bannerVisibility(*this);
}

// The loaded creative is kept, so a later show() needs no new load and raises no second
// impression.
void BannerView::hide() {
    if (destroyed_) return;
    visible_ = false;
    if (auto s = link_.lock()) (*s)->bannerVisibility(*this);
}

void BannerView::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    visible_ = false;
    if (auto s = link_.lock()) (*s)->destroyBanner(*this);
}

// Starts a load and takes the old strip down at once, since loaded_ is false until the answer.
// Each load has its own number, by which late deliveries tell whether they still count.
void AdvertisingService::loadBanner(BannerView& banner, const AdRequest& request) {
    const uint32_t number = ++banner.loadNumber_;
    banner.loaded_ = false;
    banner.impressed_ = false;
    bannerVisibility(banner);
    std::weak_ptr<BannerView> weak = banner.weak_from_this();
    post(options_.latency, [this, weak, number, request] {
        auto b = weak.lock();
        // Only the latest load is answered. With a latency of 0.5, loads at 0 and 0.2 seconds give
        // one answer, at 0.7; the first is dropped here, before answer(), and so uses no draw.
        if (!b || b->destroyed() || b->loadNumber_ != number) return;
        const std::string error = answer(request);
        if (!error.empty()) {
            b->failedToLoad(error);
            return;
        }
        b->loaded_ = true;
        // Chosen before loaded() so that a handler can already ask for the banner's creative.
        b->creative_ = drawCreative(nullptr);
        b->loaded();
        // The handler may have destroyed the banner. If it called show() instead, this second pass
        // adds no impression, because impressed_ is already set.
        if (!b->destroyed()) bannerVisibility(*b);
    });
}

// Brings the strip in line with the banner's flags; called after each change to them except
// destruction. The overlay is made only for a banner that is to be seen, while hiding uses one
// that already exists.
void AdvertisingService::bannerVisibility(BannerView& banner) {
    const bool onScreen = banner.visible_ && banner.loaded_ && !banner.destroyed_;
    if (onScreen) overlay();
    if (overlay_) {
        AdvertOverlay::Card card{std::nullopt, *creativeAt(banner.creative_), creatives(), language(), options_.advertiser, {}};
        overlay_->setBanner(banner, onScreen, card);
    }
    if (!onScreen || banner.impressed_) return;
    // Set when the impression is queued, not when it is delivered, so hiding and showing again in
    // between counts once per load.
    banner.impressed_ = true;
    std::weak_ptr<BannerView> weak = banner.weak_from_this();
    ImpressionData data{banner.adUnitId(), "banner"};
    const uint32_t number = banner.loadNumber_;
    post(0, [weak, data, number] {
        // An impression still queued when a new load begins belongs to the old one and is dropped.
        if (auto b = weak.lock(); b && !b->destroyed() && b->loadNumber_ == number) b->impression(data);
    });
}

void AdvertisingService::destroyBanner(BannerView& banner) {
    if (overlay_) overlay_->removeBanner(banner);
}

// A press queues clicked, left and returned as one delivery, in that order. Each handler may
// destroy the banner, hence the test before each next event.
void AdvertisingService::clickBanner(BannerView& banner) {
    if (banner.destroyed_ || !banner.loaded_) return;
    std::weak_ptr<BannerView> weak = banner.weak_from_this();
    post(0, [weak] {
        auto b = weak.lock();
        if (!b || b->destroyed()) return;
        b->clicked();
        if (!b->destroyed()) b->leftApplication();
        if (!b->destroyed()) b->returnedToApplication();
    });
}

// ---- Creatives ------------------------------------------------------------------------------

const AdCreatives& AdvertisingService::creatives() {
    if (!creativesTried_) {
        creativesTried_ = true;
        auto* catalogue = engine_.service<AssetCatalogue>();
        if (catalogue && !options_.creatives.empty()) {
            if (catalogue->contains(options_.creatives))
                creativesTemplate_ = catalogue->loadNow<ObjectTemplate>(options_.creatives);
            const AdCreatives* found = creativesTemplate_ ? creativesTemplate_->root().getComponent<AdCreatives>() : nullptr;
            // This points into the template, which creativesTemplate_ keeps loaded for as long as
            // the service lives.
            if (found && !found->creatives.empty()) creatives_ = found;
            else
                engine_.log().warning("Adverts: the template \"{}\" (setting ads.creatives) holds no AdCreatives "
                                      "with a creative; the adverts show a plain card",
                                      options_.creatives);
        }
    }
    return creatives_ ? *creatives_ : standIn_;
}

// Gathers the indices that suit the format, or those marked for banners when format is null, and
// picks one evenly. If only creatives 0 and 2 suit, the list is {0, 2} and the result is one of
// those.
int AdvertisingService::drawCreative(const AdFormat* format) {
    const AdCreatives& all = creatives();
    std::vector<int> fit;
    for (size_t i = 0; i < all.creatives.size(); ++i)
        if (format ? all.creatives[i].serves(*format) : all.creatives[i].banner) fit.push_back(int(i));
    // Must return before the draw: with an empty list, size() - 1 would wrap round to a huge
    // bound.
    if (fit.empty()) return -1;
    return fit[std::uniform_int_distribution<size_t>(0, fit.size() - 1)(pick_)];
}

const AdCreative* AdvertisingService::creativeAt(int index) {
    const AdCreatives& all = creatives();
    if (index >= 0 && size_t(index) < all.creatives.size()) return &all.creatives[size_t(index)];
    return &standIn_.creatives.front();
}

const AdCreative* AdvertisingService::showingCreative() {
    return showing_.expired() ? nullptr : creativeAt(showingCreative_);
}

const AdCreative* AdvertisingService::bannerCreative(const BannerView& banner) {
    return banner.loaded_ && !banner.destroyed_ ? creativeAt(banner.creative_) : nullptr;
}

std::string AdvertisingService::language() const {
    const auto* device = engine_.service<DeviceLanguage>();
    return device ? device->code() : std::string();
}

// The first entry for the place wins. The fallback prints the amount without trailing zeros, so 1
// of "coins" reads "+1 coins" and 2.5 reads "+2.5 coins".
std::string AdvertisingService::rewardText(const std::string& placement) {
    const AdCreatives& all = creatives();
    for (const AdRewardText& r : all.rewards)
        if (r.place == placement) return r.gives.in(language());
    // A place the creatives do not know: what the network itself pays.
    return fmt::format("+{:g} {}", options_.reward.amount, options_.reward.type);
}

// Makes the overlay on first need and returns null while there is no UI system, trying again at
// the next call. Its callbacks hold a bare this, which works because the overlay is a member and
// is destroyed with the service.
AdvertOverlay* AdvertisingService::overlay() {
    if (!overlay_)
        if (auto* ui = engine_.service<UiSystem>())
            overlay_ = std::make_unique<AdvertOverlay>(
                engine_, *ui,
                AdvertOverlay::Callbacks{[this] { closeAdvert(); }, [this] { clickAdvert(); },
                                         [this](const BannerView& b) { clickBanner(const_cast<BannerView&>(b)); }});
    return overlay_.get();
}

// ---- Screen and application state -------------------------------------------------------------

float AdvertisingService::pixelsToDp(float pixels) const {
    if (auto* ui = engine_.service<UiSystem>()) return ui->pixelsToDp(pixels);
    return pixels;
}

// The watcher is made the first time the event is asked for, and only once.
Event<AppState>& AdvertisingService::appStateChanged() {
    ensureWatcher();
    return appStateChanged_;
}

void AdvertisingService::ensureWatcher() {
    if (watching_) return;
    watching_ = true;
    GameObject* go = engine_.persistentScene().createObject("AdvertisingAppState");
    go->addComponent<AppStateWatcher>()->service = link();
}

// Reporting the same state again raises nothing. appState_ changes at once but the event waits its
// turn, so after going to the background and back within one frame both events arrive in order
// while applicationState() already gives the last state.
void AdvertisingService::setApplicationState(AppState state) {
    if (state == appState_) return;
    appState_ = state;
    post(0, [this, state] { appStateChanged_(state); });
}

}  // namespace engine
