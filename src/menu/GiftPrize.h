#pragma once
// GiftPrize: what the menu's gift box pays. A listener of the box's
// onRewardSelected: the reward's amount in coins goes to the balance and is
// saved at once, and a window says how many were won.

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "menu/Reward.h"

class GiftPrize : public engine::Component {
public:
    engine::Ref<engine::GameObject> window;  // announces the prize
    engine::Ref<engine::Text> text;          // "+50"

    // Pays reward.amount coins (none for a negative amount) and saves.
    void pay(Reward reward);
};

template <>
inline void engine::registerType<GiftPrize>() {
    engine::reflect<GiftPrize>("GiftPrize")
        .field("window", &GiftPrize::window)
        .field("text", &GiftPrize::text)
        .method("pay", &GiftPrize::pay);
}
