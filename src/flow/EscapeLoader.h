#pragma once
// EscapeLoader: the escape-run button of the menu. A click asks for the
// banner and an interstitial, then opens the escape run through the router.

#include "engine/core/Reflect.h"

class EscapeLoader : public engine::Component {
public:
    void start() override;
    void play();
};

template <>
inline void engine::registerType<EscapeLoader>() {
    engine::reflect<EscapeLoader>("EscapeLoader");
}
