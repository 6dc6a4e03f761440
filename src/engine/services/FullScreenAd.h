#pragma once
// Full-screen adverts of the local advertising service and their loaders,
// in the shape of a phone advertising SDK:
//
//   auto loader = service.makeLoader<InterstitialAdLoader>();
//   loader->loaded.add([](std::shared_ptr<InterstitialAd> ad) { ... });
//   loader->failedToLoad.add([](const std::string& message) { ... });
//   loader->load({"ca-app-pub-.../1033173712"});
//
// Every event is raised on the main thread, in the service's completion
// phase of a later frame, never inside the call that caused it. The orders
// the game relies on: a load is answered by exactly one loaded or
// failed-to-load event; a show ends with exactly one dismissed or
// failed-to-show event; a rewarded advert raises rewarded before dismissed.
// After destroy() an advert raises nothing more and cannot be shown.

#include "engine/core/Event.h"
#include "engine/services/AdvertTypes.h"

#include <memory>
#include <string>

namespace engine {

class AdvertisingService;
// Adverts outlive nothing: they reach the service through this link, which
// goes empty when the service is gone.
using AdvertisingLink = std::weak_ptr<AdvertisingService* const>;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    Event<> clicked;
    Event<> shown;
    Event<const std::string&> failedToShow;   // why it could not show
    Event<const ImpressionData&> impression;
    Event<> dismissed;

    // Puts the advert on screen. An advert shows once; a second show, a show
    // while another advert is on screen or after destroy fails to show.
    void show();
    // Takes the advert off screen without a dismissed event and frees it.
    void destroy();

    AdFormat format() const { return format_; }
    const std::string& adUnitId() const { return adUnitId_; }
    bool destroyed() const { return destroyed_; }
    bool wasShown() const { return showCalled_; }

protected:
    FullScreenAd(AdvertisingLink link, AdFormat format, std::string adUnitId)
        : link_(std::move(link)), format_(format), adUnitId_(std::move(adUnitId)) {}

private:
    friend class AdvertisingService;
    AdvertisingLink link_;
    AdFormat format_;
    std::string adUnitId_;
    bool destroyed_ = false;
    bool showCalled_ = false;
};

class InterstitialAd : public FullScreenAd {
public:
    static constexpr AdFormat kFormat = AdFormat::Interstitial;
    InterstitialAd(AdvertisingLink link, std::string adUnitId) : FullScreenAd(std::move(link), kFormat, std::move(adUnitId)) {}
};

class RewardedAd : public FullScreenAd {
public:
    static constexpr AdFormat kFormat = AdFormat::Rewarded;
    RewardedAd(AdvertisingLink link, std::string adUnitId) : FullScreenAd(std::move(link), kFormat, std::move(adUnitId)) {}

    // The advert was watched to the end of its countdown.
    Event<const AdReward&> rewarded;

    // The game's name for what the reward is for ("x3"), set before show():
    // the card tells the player what watching it gives.
    void setPlacement(std::string placement) { placement_ = std::move(placement); }
    const std::string& placement() const { return placement_; }

private:
    std::string placement_;
};

class AppOpenAd : public FullScreenAd {
public:
    static constexpr AdFormat kFormat = AdFormat::AppOpen;
    AppOpenAd(AdvertisingLink link, std::string adUnitId) : FullScreenAd(std::move(link), kFormat, std::move(adUnitId)) {}
};

// Loads adverts of one kind. Made by AdvertisingService::makeLoader.
template <class Ad>
class AdLoader : public std::enable_shared_from_this<AdLoader<Ad>> {
public:
    explicit AdLoader(AdvertisingLink link) : link_(std::move(link)) {}
    virtual ~AdLoader() = default;

    Event<std::shared_ptr<Ad>> loaded;
    Event<const std::string&> failedToLoad;  // the network's reason

    // Asks the network for one advert. Calls are not merged: every load is
    // answered on its own.
    void load(const AdRequest& request);

private:
    AdvertisingLink link_;
};

class InterstitialAdLoader : public AdLoader<InterstitialAd> {
public:
    using AdLoader::AdLoader;
};
class RewardedAdLoader : public AdLoader<RewardedAd> {
public:
    using AdLoader::AdLoader;
};
class AppOpenAdLoader : public AdLoader<AppOpenAd> {
public:
    using AdLoader::AdLoader;
};

}  // namespace engine
