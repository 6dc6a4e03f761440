#pragma once
// LocationConsent: the player's answer to "may the game send your precise
// location?", kept in the saved game and handed to the device's
// permissions: the fine-location permission is granted exactly while the
// answer is yes. A fresh game has said nothing, which counts as no.
//
// The component is the small consent card shown when the game asks for the
// permission (AnalyticsSetup at start-up) on a device whose location
// services are on (a machine without them is never asked). It is shown
// once per player: a yes or a "not now" is remembered, and later requests
// show nothing; the settings panel's "Share my location" switch
// (ShareLocationSwitch) changes the answer at any time. The card does not hold the game up: it
// stays until answered, while the start-up goes on under it.

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace engine {
class Engine;
}

class LocationConsent : public engine::Component {
public:
    engine::Ref<engine::GameObject> card;  // shown while the player is asked
    engine::Ref<engine::Text> question;
    engine::Ref<engine::Text> yesLabel;
    engine::Ref<engine::Text> noLabel;

    // Saved-game keys: 1 when the player said yes; 1 once the card was answered.
    static constexpr const char* kSavedKey = "shareLocation";
    static constexpr const char* kAskedKey = "shareLocationAsked";

    void awake() override;
    void update() override;
    void onDestroy() override;

    // The card's buttons.
    void Yes();
    void NotNow();

    // Whether the player said yes.
    static bool given(engine::Engine& engine);
    // Saves the answer and grants or takes back the permission.
    static void set(engine::Engine& engine, bool yes);
    // Grants the permission as the saved answer says.
    static void apply(engine::Engine& engine);

private:
    void asked(const std::string& permission);
    void answer(bool yes);
    uint32_t listener_ = 0;
};

template <>
inline void engine::registerType<LocationConsent>() {
    engine::reflect<LocationConsent>("LocationConsent")
        .field("card", &LocationConsent::card)
        .field("question", &LocationConsent::question)
        .field("yesLabel", &LocationConsent::yesLabel)
        .field("noLabel", &LocationConsent::noLabel)
        .method("Yes", &LocationConsent::Yes)
        .method("NotNow", &LocationConsent::NotNow);
}
