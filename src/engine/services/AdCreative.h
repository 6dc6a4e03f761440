#pragma once
// The house creatives the local advertising network serves: the game's own
// promotions of its modes and items, held in an object template (by default
// "ad_creatives", see AdvertisingService.h) so they are data, made by the
// scene tool in every language the game speaks.
//
//   AdTexts      one text in the five languages (Russian the fallback,
//                as the game's own texts fall back to it)
//   AdCreative   one promotion: which kinds of advert may show it, its
//                title, line and call to action, its picture and colours
//   AdCreatives  the component on the template's root: the creatives and
//                the network's own words (the "Ad" badge, the advertiser
//                line, the countdowns, what a rewarded advert gives)

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/data/Sprite.h"
#include "engine/services/AdvertTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AdTexts {
    std::string ru, en, de, fr, it;

    // The text in a language ("en", "de"...); Russian when it has none there.
    const std::string& in(std::string_view language) const;
};

struct AdCreative {
    std::string name;                    // shown in logs and tests ("escape_run")
    bool banner = true;                  // may fill a banner
    bool interstitial = true;            // may fill an interstitial card
    bool rewarded = true;                // may fill a rewarded card
    bool appOpen = true;                 // may fill the app-open card
    AdTexts title;                       // the promotion's headline
    AdTexts line;                        // one sentence under it
    AdTexts action;                      // the call to action on its button ("Play")
    std::shared_ptr<const Sprite> picture;  // drawn from the game's models
    Color background{0.98f, 0.94f, 0.84f, 1};
    Color accent{0.95f, 0.55f, 0.15f, 1};  // the button and the title's colour
    Color ink{0.22f, 0.17f, 0.12f, 1};     // the other texts

    bool serves(AdFormat format) const;
};

// What a rewarded advert gives, told by the game's reward place.
struct AdRewardText {
    std::string place;                   // the game's reward place ("x3")
    AdTexts gives;                       // "Watch to the end: your coins x3"
};

class AdCreatives : public Component {
public:
    std::vector<AdCreative> creatives;   // the promotions, in the order the network draws from
    AdTexts badge;                       // the label every creative carries in its corner ("Ad")
    AdTexts advertiser;                  // the advertiser line; {} stands for the creative's title
    AdTexts rewardIn;                    // a rewarded card's countdown; {} stands for the seconds
    AdTexts rewardEarned;                // when it has run out
    AdTexts closeIn;                     // an interstitial's countdown; {} stands for the seconds
    AdTexts mayClose;                    // when it has run out
    AdTexts welcomeBack;                 // over the app-open card
    std::vector<AdRewardText> rewards;   // what each reward place gives
};

template <>
inline void registerType<AdTexts>() {
    reflectRecord<AdTexts>("AdTexts")
        .field("ru", &AdTexts::ru)
        .field("en", &AdTexts::en)
        .field("de", &AdTexts::de)
        .field("fr", &AdTexts::fr)
        .field("it", &AdTexts::it);
}

template <>
inline void registerType<AdCreative>() {
    reflectRecord<AdCreative>("AdCreative")
        .field("name", &AdCreative::name)
        .field("banner", &AdCreative::banner)
        .field("interstitial", &AdCreative::interstitial)
        .field("rewarded", &AdCreative::rewarded)
        .field("appOpen", &AdCreative::appOpen)
        .field("title", &AdCreative::title)
        .field("line", &AdCreative::line)
        .field("action", &AdCreative::action)
        .field("picture", &AdCreative::picture)
        .field("background", &AdCreative::background)
        .field("accent", &AdCreative::accent)
        .field("ink", &AdCreative::ink);
}

template <>
inline void registerType<AdRewardText>() {
    reflectRecord<AdRewardText>("AdRewardText")
        .field("place", &AdRewardText::place)
        .field("gives", &AdRewardText::gives);
}

template <>
inline void registerType<AdCreatives>() {
    reflect<AdCreatives>("AdCreatives")
        .field("creatives", &AdCreatives::creatives)
        .field("badge", &AdCreatives::badge)
        .field("advertiser", &AdCreatives::advertiser)
        .field("rewardIn", &AdCreatives::rewardIn)
        .field("rewardEarned", &AdCreatives::rewardEarned)
        .field("closeIn", &AdCreatives::closeIn)
        .field("mayClose", &AdCreatives::mayClose)
        .field("welcomeBack", &AdCreatives::welcomeBack)
        .field("rewards", &AdCreatives::rewards);
}

}  // namespace engine
