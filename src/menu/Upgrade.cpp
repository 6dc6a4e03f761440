/*
 * Sells health and speed steps for coins. The buying methods change only the static values and
 * save; update() rewrites both labels from those values every frame, so changes made elsewhere
 * show up as well.
 */
#include "menu/Upgrade.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "i18n/lang_static.h"
#include "state/SaveS.h"

#include <string>

using S = StaticValues;

void Upgrade::update() {
    if (healthCostText) healthCostText->text = lang_static::price + ":" + std::to_string(S::healthCost);
    if (speedCostText)
        speedCostText->text = S::Speed > kBoughtSpeedLimit ? lang_static::max
                                                           : lang_static::price + ":" + std::to_string(S::SpeedCost);
}

void Upgrade::UpgradeHealth() {
    if (S::coins < S::healthCost) return;
    const int c = S::healthCost;
    // The old price stays in c because the doubled one is stored before the coins are taken: at 25
    // the player pays 25 and the next step costs 50.
    S::healthCost = engine::saturatingMul(c, 2);
    S::coins -= c;
    S::HP += 1;
    SaveS::Save();
}

void Upgrade::UpgradeSpeed() {
    log().error("1");
    if (S::coins < S::SpeedCost) return;
    // Speed 4 can still be raised to 5; at 5 the sale stops and the label shows the maximum text.
    if (S::Speed > kBoughtSpeedLimit) return;
    const int c = S::SpeedCost;
    S::Speed += 1;
    S::coins -= c;
    S::SpeedCost = engine::saturatingMul(c, 2);
    SaveS::Save();
}
