#pragma once
// CarpetBuy: the carpet shop of the interior panel. The room shows one
// carpet, the one chosen last, at that carpet's own point; owning, choosing
// and the coins live in StaticValues and every change is saved at once.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "menu/RoomLoads.h"
#include "menu/carpet.h"

#include <vector>

class CarpetBuy : public engine::Component {
public:
    std::vector<carpet> carpets;              // item i has id i
    engine::Ref<engine::GameObject> current;   // the carpet copy shown; empty at first

    static inline engine::Ref<CarpetBuy> carpetbuy;

    void start() override;
    void onDestroy() override;

    // Chooses an owned carpet, buys one the coins cover, or only rewrites the labels.
    void click(int id);
    void update_text();
    // Puts a copy of model's template in the room, in place of the one shown.
    void loadmodel(carpet model);

private:
    shop::RoomLoads loads_;
};

template <>
inline void engine::registerType<CarpetBuy>() {
    engine::reflect<CarpetBuy>("CarpetBuy")
        .field("carpets", &CarpetBuy::carpets)
        .field("current", &CarpetBuy::current)
        .method("click", &CarpetBuy::click);
    engine::Statics::add("CarpetBuy", [] { CarpetBuy::carpetbuy = nullptr; });
}
