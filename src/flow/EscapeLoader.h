#pragma once
// EscapeLoader: an escape-run button of the menu. A click asks for the
// banner and an interstitial, then opens the escape run through the router.
// The daily run's button (daily set) opens the run of today's street
// (DailyRun) and shows today's best daily score on best.

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

class EscapeLoader : public engine::Component {
public:
    bool daily = false;              // the daily run's button
    engine::Ref<engine::Text> best;  // shows today's best daily score; may be empty

    void start() override;
    void play();
};

template <>
inline void engine::registerType<EscapeLoader>() {
    engine::reflect<EscapeLoader>("EscapeLoader")
        .field("daily", &EscapeLoader::daily)
        .field("best", &EscapeLoader::best);
}
