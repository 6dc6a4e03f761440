/*
 * Chooses a promotion's wording by language and answers which full-screen kinds of advert it may
 * fill.
 */
#include "engine/services/AdCreative.h"

namespace engine {

const std::string& AdTexts::in(std::string_view language) const {
    const std::string* text = &ru;
    if (language == "en") text = &en;
    else if (language == "de") text = &de;
    else if (language == "fr") text = &fr;
    else if (language == "it") text = &it;
    // An empty "de", like an unlisted code such as "es", yields ru, which may itself be empty.
    return text->empty() ? ru : *text;
}

bool AdCreative::serves(AdFormat format) const {
    switch (format) {
        case AdFormat::Interstitial: return interstitial;
        case AdFormat::Rewarded: return rewarded;
        case AdFormat::AppOpen: return appOpen;
    }
    return false;
}

}  // namespace engine
