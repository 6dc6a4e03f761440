#pragma once
// AnimMenu: opens and closes the menu's panels with tweens; opening one
// panel closes all the others. Slide panels (skin, upgrade, hat, interior)
// come up to anchored y 360 and leave down to -450, then switch off; scale
// panels (levels, offer) flatten to scale (1, 0, 1) and stay on.
//
// Panel names, which closeAll spares by: "Up", "Skin", "Hat", "Interior",
// "Levels", "Offer".

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/ui/RectTransform.h"

#include <string>

class AnimMenu : public engine::Component {
public:
    engine::Ref<engine::RectTransform> skin;      // skin panel (slide)
    engine::Ref<engine::RectTransform> upgrade;   // upgrade panel (slide)
    engine::Ref<engine::RectTransform> hat;       // hat shop (slide)
    engine::Ref<engine::RectTransform> interior;  // interior shop (slide)
    engine::Ref<engine::RectTransform> levels;    // level list (scale)
    engine::Ref<engine::RectTransform> offer;     // item-offer window (scale)
    float speed = 0.3f;                           // seconds of every opening and slide-out

    static inline engine::Ref<AnimMenu> menu;  // the menu's instance

    static constexpr float kShownY = 360;
    static constexpr float kHiddenY = -450;
    static constexpr float kFlattenSeconds = 0.5f;

    void start() override;

    void ShowSkin();
    void ShowUpgrade();
    void Showhat();
    void ShowInterior();
    void ShowLevels();
    // The arguments (the offered item's kind and number) are the offer's own business.
    void ShowOffer(int type, int index);
    void CloseSkin();
    void Closehat();
    void CloseUpgrade();
    // Hides every panel whose name is not withot (the empty text: all).
    void closeAll(std::string withot);

private:
    void slideIn(engine::RectTransform* panel);
    void slideOut(engine::RectTransform* panel);
    void popIn(engine::RectTransform* panel);
    engine::Routine slideOutRoutine(engine::Ref<engine::RectTransform> panel);
};

template <>
inline void engine::registerType<AnimMenu>() {
    engine::reflect<AnimMenu>("AnimMenu")
        .field("skin", &AnimMenu::skin)
        .field("upgrade", &AnimMenu::upgrade)
        .field("hat", &AnimMenu::hat)
        .field("interior", &AnimMenu::interior)
        .field("levels", &AnimMenu::levels)
        .field("offer", &AnimMenu::offer)
        .field("speed", &AnimMenu::speed)
        .method("ShowSkin", &AnimMenu::ShowSkin)
        .method("ShowUpgrade", &AnimMenu::ShowUpgrade)
        .method("Showhat", &AnimMenu::Showhat)
        .method("ShowInterior", &AnimMenu::ShowInterior)
        .method("ShowLevels", &AnimMenu::ShowLevels)
        .method("ShowOffer", &AnimMenu::ShowOffer)
        .method("CloseSkin", &AnimMenu::CloseSkin)
        .method("Closehat", &AnimMenu::Closehat)
        .method("CloseUpgrade", &AnimMenu::CloseUpgrade)
        .method("closeAll", &AnimMenu::closeAll);
    engine::Statics::add("AnimMenu", [] { AnimMenu::menu = nullptr; });
}
