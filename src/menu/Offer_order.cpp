/*
 * Decides whether a shop offer appears and which item it shows. CheckChapterCondition() tests the
 * story progress and the once-per-run flag, TryShowOffer() sets that flag and draws a category,
 * and ShowItemOffer() picks the item and hands it to AnimMenu. Each step may end without an offer,
 * and the flag stays set even then.
 */
#include "menu/Offer_order.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "menu/AnimMenu.h"
#include "state/LocalValues.h"
#include "state/StaticValues.h"

using S = StaticValues;

void Offer_order::CheckChapterCondition() {
    // The sum counts as one progress number: with showEveryChapters at 2, a sum of 4 goes on and 5
    // stops here. The zero test comes first because a remainder by zero is undefined.
    const int n = S::chapter1 + S::chapter2 + S::level;
    if (n < 1) return;
    if (showEveryChapters == 0 || n % showEveryChapters != 0) return;
    if (LocalValues::offerOrder) return;
    TryShowOffer();
}

void Offer_order::TryShowOffer() {
    // Set before the draw, so a draw that lands in the skip band also uses up this run's offer.
    LocalValues::offerOrder = true;
    const int r = random().range(0, 100);
    struct Band {
        int width;
        const char* type;
        const std::vector<int>* list;
    };
    const Band bands[] = {{skipChance, nullptr, nullptr},
                          {hatChance, "hat", &S::hat_buyed},
                          {chairChance, "chair", &S::chair_buyed},
                          {carpetChance, "carpet", &S::carpet_buyed},
                          {plantsChance, "plants", &S::plants_buyed}};
    // end is the running upper edge of the bands. With five widths of 20, r = 45 passes the edges
    // 20 and 40 and stops below 60, at the chair. Widths adding up to less than 100 leave the rest
    // of the draw without an offer.
    int end = 0;
    for (const auto& band : bands) {
        end += band.width;
        if (r >= end) continue;
        if (band.type) ShowItemOffer(band.type, *band.list);
        return;
    }
}

void Offer_order::ShowItemOffer(std::string type, const std::vector<int>& list) {
    int last = -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == 0) last = int(i);
    // No entry is 0, so nothing in this category is left to offer.
    if (last < 0) return;
    const int a = last == 0 ? 0 : random().range(0, last);

    AtlasLoader* atlas = nullptr;
    std::string name;
    int kind = 0;
    if (type == "hat") {
        // Owned lists can be longer than the five hats: a pick with no
        // picture shows no offer rather than an empty window.
        if (size_t(a) >= kHatPictures.size()) return;
        atlas = hat.get(), name = kHatPictures[size_t(a)], kind = 0;
    } else if (type == "chair") {
        // Picture names count from 1 while a counts from 0: a = 2 asks for c3.
        atlas = chair.get(), name = "c" + std::to_string(a + 1), kind = 1;
    } else if (type == "carpet") {
        atlas = carpet.get(), name = std::to_string(a + 1), kind = 2;
    } else if (type == "plants") {
        atlas = plants.get(), name = std::to_string(a + 1), kind = 3;
    } else {
        return;
    }
    if (atlas) atlas->GetSprite(name, offerImage.get());
    if (offerImage) offerImage->sprite = nullptr;
    if (AnimMenu::menu) AnimMenu::menu->ShowOffer(kind, a);
}
