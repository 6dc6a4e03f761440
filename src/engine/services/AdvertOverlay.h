#pragma once
// AdvertOverlay: how the local advertising network looks. UI objects in the
// kept scene, made when first needed:
//
//   AdvertCard            a canvas over every other (sort order 30000)
//     Shade               darkens and blocks the game behind the card
//     Heading             "Welcome back!" over an app-open card
//     Panel               the advert itself; pressing it is a click
//       Badge/Label       "Ad" in the top-left corner, on every creative
//       Picture           the creative's picture, drawn from the game's models
//       Title, Line       the promotion's headline and sentence
//       Action/Label      its call to action
//       Gives             a rewarded card: what watching it to the end gives
//       Countdown         the seconds left
//       Advertiser        who the advert is from, and that it was served here
//     Close               the close button, on the card's own corner
//   AdvertGuard           a clear canvas over every other, for a moment
//                         after the card has gone: presses meant for the
//                         card land on it, not on the game
//   AdvertBanners         a canvas in dp (one unit per dp)
//     Banner<n>           one strip per visible banner, top or bottom centre,
//                         with the same Badge, Picture, Title, Line, Action
//                         and Advertiser laid out across it
//
// The service owns it and tells it what to show; it reports presses back
// through the callbacks it was given.

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/services/AdCreative.h"
#include "engine/services/AdvertTypes.h"

#include <functional>
#include <optional>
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
    // What one advert shows.
    struct Card {
        std::optional<AdFormat> format;  // none: a banner
        const AdCreative& creative;
        const AdCreatives& words;        // the network's own words; outlives the overlay's use of it
        std::string language;            // two-letter code
        std::string advertiser;          // fills the advertiser line
        std::string gives;               // a rewarded card: what it gives
    };

    AdvertOverlay(Engine& engine, UiSystem& ui, Callbacks callbacks);
    ~AdvertOverlay();

    void showCard(const Card& card, double countdown);
    // Seconds left on the countdown (0: run out).
    void setCountdown(AdFormat format, double secondsLeft);
    void hideCard();
    void showGuard();
    void hideGuard();

    // Shows or hides a banner's strip; a strip made visible shows the card's creative.
    void setBanner(const BannerView& banner, bool visible, const Card& card);
    void removeBanner(const BannerView& banner);

private:
    void makeCard();
    void fitCard();
    void fillCard(const Card& card);
    void makeGuard();
    void makeBannerCanvas();
    void fillStrip(GameObject& strip, const Card& card, vec2 size);
    void reserveBands();

    Engine& engine_;
    UiSystem& ui_;
    Callbacks callbacks_;
    Ref<GameObject> card_;
    Ref<GameObject> guard_;
    Ref<GameObject> panel_;
    Ref<Text> countdown_;
    const AdCreatives* words_ = nullptr;  // of the card on screen
    std::string language_;
    Ref<GameObject> bannerCanvas_;
    struct Strip {
        const BannerView* banner = nullptr;
        Ref<GameObject> object;
        std::string creative;  // the creative it shows
    };
    std::vector<Strip> strips_;
    int lastWholeSeconds_ = -1;  // the countdown text changes once a second
    int stripNumber_ = 0;
};

}  // namespace engine
