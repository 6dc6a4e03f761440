#pragma once
// Privacy: the privacy notice, shown in every run of the game until the
// player accepts or closes it (StaticValues::firstEnter is not saved, so the
// next run shows it again). Its second button opens the privacy-policy page,
// whose address is the setting privacy.policyUrl; only an http or https
// address is opened.

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

#include <string>

class Privacy : public engine::Component {
public:
    engine::Ref<engine::GameObject> window;  // the notice window
    engine::Ref<engine::Text> text;          // the notice text
    engine::Ref<engine::Text> cancel;        // the label of the privacy-policy button
    engine::Ref<engine::Text> accept_t;      // the label of the accept button

    void start() override;

    // Both record the consent for this run, save and hide the notice.
    void accept();
    void close();
    // Opens the privacy-policy page; the notice stays.
    void privacy();

    // The address of the privacy-policy page: the setting, else the game's own page.
    std::string policyAddress() const;
    static constexpr const char* kDefaultPolicyAddress = "https://kitten-game.example/privacy";
};

template <>
inline void engine::registerType<Privacy>() {
    engine::reflect<Privacy>("Privacy")
        .field("window", &Privacy::window)
        .field("text", &Privacy::text)
        .field("cancel", &Privacy::cancel)
        .field("accept_t", &Privacy::accept_t)
        .method("accept", &Privacy::accept)
        .method("close", &Privacy::close)
        .method("privacy", &Privacy::privacy);
}
