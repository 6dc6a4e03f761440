#pragma once
// ChairBuy: the chair shop of the interior panel. The room shows one chair,
// the one chosen last; owning, choosing and the coins live in StaticValues
// and every change is saved at once.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "menu/RoomLoads.h"
#include "menu/chair.h"

#include <vector>

class ChairBuy : public engine::Component {
public:
    engine::Ref<engine::Transform> point;      // where the chair stands
    std::vector<chair> chairs;                 // item i has id i
    engine::Ref<engine::GameObject> current;   // the chair copy shown; empty at first

    static inline engine::Ref<ChairBuy> instance;

    void start() override;
    void onDestroy() override;

    // Chooses an owned chair, buys one the coins cover, or only rewrites the labels.
    void click(int id);
    void update_text();
    // Puts a copy of model's template in the room, in place of the one shown.
    void loadmodel(chair model);

private:
    shop::RoomLoads loads_;
};

template <>
inline void engine::registerType<ChairBuy>() {
    engine::reflect<ChairBuy>("ChairBuy")
        .field("point", &ChairBuy::point)
        .field("chairs", &ChairBuy::chairs)
        .field("current", &ChairBuy::current)
        .method("click", &ChairBuy::click);
    engine::Statics::add("ChairBuy", [] { ChairBuy::instance = nullptr; });
}
