/*
 * Pays the reward into the balance with a saturating sum, so a huge balance stops at the limit
 * instead of overflowing.
 */
#include "menu/GiftPrize.h"

#include "engine/core/Saturating.h"
#include "state/SaveS.h"

#include <algorithm>
#include <string>

void GiftPrize::pay(Reward reward) {
    const int coins = std::max(0, reward.amount);
    StaticValues::coins = engine::saturatingAdd(StaticValues::coins, coins);
    SaveS::Save();
    if (text) text->text = "+" + std::to_string(coins);
    if (window) window->setActive(true);
}
