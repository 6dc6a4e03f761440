#pragma once
// Offer_order: once per run, when the story progress is a multiple of
// showEveryChapters, points the player at a shop item: draws a category
// (nothing, hat, chair, carpet, plant) by its band, picks an item, puts its
// picture in the offer window and opens the window. Buying stays with the
// shops.

#include "assets/AtlasLoader.h"
#include "engine/core/Reflect.h"
#include "engine/ui/UiImage.h"

#include <string>
#include <vector>

class Offer_order : public engine::Component {
public:
    int showEveryChapters = 2;              // progress counts that allow an offer are its multiples
    engine::Ref<AtlasLoader> hat;           // hat pictures
    engine::Ref<AtlasLoader> chair;         // chair pictures c1, c2, ...
    engine::Ref<AtlasLoader> carpet;        // carpet pictures 1, 2, ...
    engine::Ref<AtlasLoader> plants;        // plant pictures 1, 2, ...
    engine::Ref<engine::UiImage> offerImage;  // the picture in the offer window
    int skipChance = 20;                    // band widths, in percent of a draw in [0, 100)
    int hatChance = 20;
    int chairChance = 20;
    int carpetChance = 20;
    int plantsChance = 20;

    // The hat pictures' names, by hat number.
    static inline const std::vector<std::string> kHatPictures = {"Cowboy", "CYLINDER", "SHAXTA", "shower", "CROWN"};

    void CheckChapterCondition();
    void TryShowOffer();
    // type: "hat", "chair", "carpet" or "plants"; list: that category's owned list.
    void ShowItemOffer(std::string type, const std::vector<int>& list);
};

template <>
inline void engine::registerType<Offer_order>() {
    engine::reflect<Offer_order>("Offer_order")
        .field("showEveryChapters", &Offer_order::showEveryChapters)
        .field("hat", &Offer_order::hat)
        .field("chair", &Offer_order::chair)
        .field("carpet", &Offer_order::carpet)
        .field("plants", &Offer_order::plants)
        .field("offerImage", &Offer_order::offerImage)
        .field("skipChance", &Offer_order::skipChance)
        .field("hatChance", &Offer_order::hatChance)
        .field("chairChance", &Offer_order::chairChance)
        .field("carpetChance", &Offer_order::carpetChance)
        .field("plantsChance", &Offer_order::plantsChance)
        .method("CheckChapterCondition", &Offer_order::CheckChapterCondition);
}
