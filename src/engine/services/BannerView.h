#pragma once
// BannerView: a banner advert of the local advertising service, a strip at
// the top or bottom centre of the screen. Made by
// AdvertisingService::createBanner; events arrive like those of the
// full-screen adverts (main thread, a later frame's completion phase).
//
//   loaded / failedToLoad   the answer to load()
//   impression              the first time a loaded banner is on screen
//   clicked, leftApplication, returnedToApplication   a press on the strip
//
// load() replaces what the banner showed with a new advert; show() and
// hide() only change whether it is drawn; after destroy() nothing more
// happens.

#include "engine/core/Event.h"
#include "engine/services/AdvertTypes.h"
#include "engine/services/FullScreenAd.h"

#include <memory>
#include <string>

namespace engine {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(AdvertisingLink link, std::string adUnitId, AdSize size, AdPosition position)
        : link_(std::move(link)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    Event<> loaded;
    Event<const std::string&> failedToLoad;
    Event<> leftApplication;
    Event<> returnedToApplication;
    Event<> clicked;
    Event<const ImpressionData&> impression;

    void load(const AdRequest& request);
    void show();
    void hide();
    void destroy();

    const std::string& adUnitId() const { return adUnitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool isLoaded() const { return loaded_; }
    bool isVisible() const { return visible_; }
    bool destroyed() const { return destroyed_; }

private:
    friend class AdvertisingService;
    AdvertisingLink link_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false;       // an advert has arrived for the last load
    bool visible_ = false;      // show() was called and hide() not since
    bool impressed_ = false;    // the impression of the current advert was reported
    uint32_t loadNumber_ = 0;   // answers to older loads are dropped
    bool destroyed_ = false;
    int creative_ = -1;         // the service's creative the current advert shows
};

}  // namespace engine
