/*
 * Hooks a button's click up to a reset of the shared StaticValues record, followed by a save. The
 * defaults are written out here by hand, apart from the initial values in the reflected field
 * list, so a new field has to be added in both places.
 */
#include "state/ClearData.h"

#include "engine/ui/Button.h"
#include "state/SaveS.h"

void ClearData::start() {
    engine::Button* button = btn ? btn->getComponent<engine::Button>() : nullptr;
    if (!button) {
        log().warning("ClearData on {}: btn carries no button; the reset cannot be clicked", gameObject()->path());
        return;
    }
    button->onClick.addListener([] { ResetStaticValues(); });
}

void ClearData::ResetStaticValues() {
    using S = StaticValues;
    S::Speed = 3;
    S::score = 0;
    S::highScore = 0;
    S::musicVolume = 0.5f;
    S::soundVolume = 0.5f;
    S::coins = 0;
    S::HP = 3;
    S::Color = 0;
    S::level = 0;
    S::firstEnter = true;
    S::showgdpr = true;
    S::healthCost = 25;
    S::SpeedCost = 50;
    S::music = true;
    S::sound = true;
    S::showed_ban = false;
    S::day = 1;
    S::lastClaimedTime.clear();
    S::qualityLevel = 0;

    S::buying = std::vector<int>(10, 0);
    S::hat_buyed = std::vector<int>(6, 0);
    S::plants_buyed = std::vector<int>(8, 0);
    S::chair_buyed = std::vector<int>(7, 0);
    S::carpet_buyed = std::vector<int>(8, 0);

    S::hatkey = std::string();
    S::hat = false;
    S::selected_chair = 0;
    S::selected_carpet = 0;
    S::chapter1 = 0;
    S::chapter2 = 0;

    // Without this save the next load would bring the old values back.
    SaveS::Save();
}
