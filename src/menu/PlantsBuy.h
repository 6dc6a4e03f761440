#pragma once
// PlantsBuy: the plant shop of the interior panel. Plants are not chosen:
// every plant bought stands in the room at its own point. Owning and the
// coins live in StaticValues and every purchase is saved at once.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "menu/RoomLoads.h"
#include "menu/carpet.h"

#include <vector>

class PlantsBuy : public engine::Component {
public:
    std::vector<carpet> chairs;                            // the plants; item i has id i
    std::vector<engine::Ref<engine::GameObject>> current;  // the plant copies shown; empty at first

    static inline engine::Ref<PlantsBuy> instanse;

    void start() override;
    void onDestroy() override;

    // Buys a plant the coins cover; an owned plant only puts the room up again.
    void click(int id);
    void update_text();
    // Takes every plant copy away and puts one of each owned plant up.
    void loadmodel();

private:
    shop::RoomLoads loads_;
};

template <>
inline void engine::registerType<PlantsBuy>() {
    engine::reflect<PlantsBuy>("PlantsBuy")
        .field("chairs", &PlantsBuy::chairs)
        .field("current", &PlantsBuy::current)
        .method("click", &PlantsBuy::click);
    engine::Statics::add("PlantsBuy", [] { PlantsBuy::instanse = nullptr; });
}
