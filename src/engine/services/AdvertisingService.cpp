#include "engine/services/AdvertisingService.h"

#include "engine/data/Settings.h"
#include "engine/services/AdvertOverlay.h"
#include "engine/services/AppStateWatcher.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const bool declared = [] {
    Settings::declare({"ads.countdown", SettingKind::Float, "seconds a full-screen advert counts down before its reward, real time"});
    Settings::declare({"ads.rewardAmount", SettingKind::Float, "amount a watched rewarded advert reports"});
    Settings::declare({"ads.rewardType", SettingKind::Text, "type of reward a watched rewarded advert reports"});
    return true;
}();

double clampSetting(Log& log, const char* key, double value, double lo, double hi) {
    if (!std::isfinite(value) || value < lo || value > hi) {
        const double fixed = std::isfinite(value) ? std::clamp(value, lo, hi) : lo;
        log.warning("Setting {} = {} is outside [{}, {}]; using {}", key, value, lo, hi, fixed);
        return fixed;
    }
    return value;
}

}  // namespace

const char* adFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "app_open";
    }
    return "interstitial";
}

AdSize AdSize::sticky(int widthDp) {
    const int width = std::max(1, widthDp);
    return {Type::Sticky, width, std::clamp(int(std::lround(width * 0.15)), 50, 90)};
}

AdSize AdSize::inlineAdaptive(int widthDp, int maxHeightDp) {
    return {Type::Inline, std::max(1, widthDp), std::max(32, maxHeightDp)};
}

AdvertisingOptions AdvertisingOptions::read(const Settings& settings, Log& log) {
    AdvertisingOptions o;
    o.fillRate = clampSetting(log, "ads.fillRate", settings.getFloat("ads.fillRate", float(o.fillRate)), 0, 1);
    o.latency = clampSetting(log, "ads.latency", settings.getFloat("ads.latency", float(o.latency)), 0, 60);
    o.countdown = clampSetting(log, "ads.countdown", settings.getFloat("ads.countdown", float(o.countdown)), 0, 120);
    o.reward.amount = settings.getFloat("ads.rewardAmount", float(o.reward.amount));
    o.reward.type = settings.getString("ads.rewardType", o.reward.type);
    o.bannerUnit = settings.getString("ads.bannerUnit", "");
    o.interstitialUnit = settings.getString("ads.interstitialUnit", "");
    o.rewardedUnit = settings.getString("ads.rewardedUnit", "");
    o.appOpenUnit = settings.getString("ads.appOpenUnit", "");
    return o;
}

AdvertisingService::AdvertisingService(Engine& engine, AdvertisingOptions options)
    : engine_(engine),
      options_(std::move(options)),
      self_(std::make_shared<AdvertisingService* const>(this)),
      fill_(engine.random().seed() ^ 0x61647673u) {}

AdvertisingService::~AdvertisingService() {
    // Adverts and banners still held by the game find the link empty from here on.
    self_.reset();
}

// ---- Queue ------------------------------------------------------------------------

void AdvertisingService::post(double delay, std::function<void()> f) {
    pending_.push_back({engine_.time().unscaledTime + delay, std::move(f)});
}

void AdvertisingService::completions() {
    // What a delivery posts waits for the next pass, so no event is raised
    // inside the handler of another.
    const double now = engine_.time().unscaledTime;
    delivering_.clear();
    std::vector<Pending> later;
    for (Pending& p : pending_) (timeReached(now, p.due) ? delivering_ : later).push_back(std::move(p));
    pending_ = std::move(later);
    for (Pending& p : delivering_) p.deliver();
    delivering_.clear();
}

std::string AdvertisingService::answer(const AdRequest& request) {
    ++answered_;
    if (request.adUnitId.empty()) return "Invalid request: the ad unit id is empty";
    // Drawn for every request, so the sequence of answers depends only on
    // the seed and the order of requests.
    const double draw = std::uniform_real_distribution<double>(0, 1)(fill_);
    if (draw >= options_.fillRate) return "No fill";
    return {};
}

// ---- Full-screen adverts --------------------------------------------------------------

void AdvertisingService::requestAd(AdFormat format, const AdRequest& request,
                                   std::function<void(std::shared_ptr<FullScreenAd>, const std::string&)> done) {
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

void FullScreenAd::show() {
    if (auto s = link_.lock()) (*s)->showAd(*this);
}

void FullScreenAd::destroy() {
    if (destroyed_) return;
    if (auto s = link_.lock()) (*s)->destroyAd(*this);
    destroyed_ = true;
}

namespace {

// A weak handle on an advert that the game holds by shared_ptr: its events
// are skipped once it is freed or destroyed.
std::weak_ptr<FullScreenAd> weakOf(FullScreenAd& ad, const std::weak_ptr<FullScreenAd>& showing) {
    if (auto s = showing.lock(); s.get() == &ad) return s;
    return {};
}

}  // namespace

void AdvertisingService::showAd(FullScreenAd& ad) {
    // The game holds the advert by shared_ptr; find that owner through a
    // deliberately non-owning alias so events skip it once it is freed.
    std::shared_ptr<FullScreenAd> alias(std::shared_ptr<void>(), &ad);
    auto fail = [this, &ad](std::string why) {
        std::weak_ptr<bool> alive = ad.life_;
        FullScreenAd* target = &ad;
        post(0, [alive, target, why] {
            if (!alive.expired() && !target->destroyed()) target->failedToShow(why);
        });
    };
    if (ad.destroyed_) return;
    if (ad.showCalled_) return fail("The advert has already been shown");
    if (showing()) return fail("Another advert is on screen");
    ad.showCalled_ = true;
    (void)alias;
    (void)weakOf;
}

}  // namespace engine
