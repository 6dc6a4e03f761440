/*
 * Moves the menu's panels by handing tweens to MicroTween. Each Show method first sends the other
 * panels away through closeAll, then switches its own panel on and tweens it in; the Close methods
 * only slide out their one panel. A slide-out runs as a routine, because the panel has to stay on
 * until its tween has had its time. Panels that are not set are skipped.
 */
#include "menu/AnimMenu.h"

#include "menu/BuyHat.h"
#include "tween/MicroTween.h"

using Ease = MicroTween::EaseType;

void AnimMenu::start() { menu = this; }

void AnimMenu::ShowSkin() {
    closeAll("Skin");
    slideIn(skin.get());
}

void AnimMenu::ShowUpgrade() {
    closeAll("Up");
    slideIn(upgrade.get());
}

void AnimMenu::Showhat() {
    closeAll("Hat");
    slideIn(hat.get());
}

void AnimMenu::ShowInterior() {
    closeAll("Interior");
    slideIn(interior.get());
}

void AnimMenu::ShowLevels() {
    closeAll("Levels");
    popIn(levels.get());
}

void AnimMenu::ShowOffer(int, int) {
    closeAll("Offer");
    popIn(offer.get());
}

void AnimMenu::CloseSkin() { slideOut(skin.get()); }
void AnimMenu::Closehat() { slideOut(hat.get()); }
void AnimMenu::CloseUpgrade() { slideOut(upgrade.get()); }

// A name that matches no panel closes them all. The panel being opened has to be spared: its own
// slide-out would switch it off again after speed seconds.
void AnimMenu::closeAll(std::string withot) {
    // Every step runs whether or not its panel is shown: a hidden slide
    // panel slides out again and stays hidden.
    if (withot != "Up") slideOut(upgrade.get());
    if (withot != "Skin") slideOut(skin.get());
    if (withot != "Hat") {
        slideOut(hat.get());
        // A hat only tried on comes off again: the kitten shows the one it wears.
        if (BuyHat::instance) BuyHat::instance->exit();
    }
    if (withot != "Interior") slideOut(interior.get());
    if (withot != "Levels" && levels) MicroTween::Scale(*levels->transform(), {1, 0, 1}, kFlattenSeconds, Ease::OutQuad);
    if (withot != "Offer" && offer) MicroTween::Scale(*offer->transform(), {1, 0, 1}, kFlattenSeconds, Ease::OutQuad);
}

void AnimMenu::slideIn(engine::RectTransform* panel) {
    if (!panel) return;
    // An earlier slide-out left the panel switched off, so it goes on before it moves.
    panel->gameObject()->setActive(true);
    MicroTween::DoAnchorPosY(*panel, kShownY, speed, Ease::InOutSine);
}

void AnimMenu::popIn(engine::RectTransform* panel) {
    if (!panel) return;
    panel->gameObject()->setActive(true);
    MicroTween::Scale(*panel->transform(), {1, 1, 1}, speed, Ease::InOutSine);
}

void AnimMenu::slideOut(engine::RectTransform* panel) {
    if (panel) startRoutine(slideOutRoutine(panel));
}

engine::Routine AnimMenu::slideOutRoutine(engine::Ref<engine::RectTransform> panel) {
    MicroTween::DoAnchorPosY(*panel, kHiddenY, speed, Ease::InOutSine);
    // The wait is as long as the tween, so the panel is off screen when it goes off. It is tested
    // again afterwards, as it may be gone by then.
    co_await engine::waitSeconds(speed);
    if (panel) panel->gameObject()->setActive(false);
}
