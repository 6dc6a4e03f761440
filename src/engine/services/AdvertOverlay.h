#pragma once
// AdvertOverlay: how the local advertising network looks. UI objects in the
// kept scene, made when first needed:
//
//   AdvertCard            a canvas over every other (sort order 30000)
//     Shade               darkens and blocks the game behind the card
//     Panel               the advert itself; pressing it is a click
//       Title, Countdown  texts
//     Close               the close button
//   AdvertGuard           a clear canvas over every other, for a moment
//                         after the card has gone: presses meant for the
//                         card land on it, not on the game
//   AdvertBanners         a canvas in dp (one unit per dp)
//     Banner<n>           one strip per visible banner, top or bottom centre
//
// The service owns it and tells it what to show; it reports presses back
// through the callbacks it was given.

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/services/AdvertTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class BannerView;
class Text;
class UiSystem;

class AdvertOverlay {
public:
    struct Callbacks {
        std::function<void()> close;
        std::function<void()> click;
        std::function<void(const BannerView&)> bannerClick;
    };
    AdvertOverlay(Engine& engine, UiSystem& ui, Callbacks callbacks);
    ~AdvertOverlay();

    void showCard(AdFormat format, const std::string& adUnitId, double countdown);
    // Seconds left on the countdown (0: run out).
    void setCountdown(AdFormat format, double secondsLeft);
    void hideCard();
    void showGuard();
    void hideGuard();

    // Shows or hides a banner's strip.
    void setBanner(const BannerView& banner, bool visible);
    void removeBanner(const BannerView& banner);

private:
    void makeCard();
    void fitCard();
    void makeGuard();
    void makeBannerCanvas();
    void reserveBands();

    Engine& engine_;
    UiSystem& ui_;
    Callbacks callbacks_;
    Ref<GameObject> card_;
    Ref<GameObject> guard_;
    Ref<Text> title_;
    Ref<Text> countdown_;
    Ref<GameObject> bannerCanvas_;
    struct Strip {
        const BannerView* banner = nullptr;
        Ref<GameObject> object;
    };
    std::vector<Strip> strips_;
    int lastWholeSeconds_ = -1;  // the countdown text changes once a second
    int stripNumber_ = 0;
};

}  // namespace engine
