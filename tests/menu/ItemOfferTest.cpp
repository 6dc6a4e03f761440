// Item offers: once per run, at an even story progress, the offer window
// shows the picture of one item of a drawn category.

#include "engine/core/Random.h"
#include "menu/AnimMenu.h"
#include "menu/Offer_order.h"
#include "menu/ShopFixture.h"
#include "state/LocalValues.h"

#include <set>
#include <string>

namespace {

using S = StaticValues;

// The constructor builds the menu, the window and the four loaders once, and offered then replays
// a single run on them as often as needed. The window's vertical scale tells its state: 0 is
// closed and 1 is fully open.
class ItemOfferTest : public test::ShopTest {
protected:
    ItemOfferTest() {
        menu = make("Menu")->addComponent<AnimMenu>();
        window = make("Offer")->addComponent<engine::RectTransform>();
        window->transform()->setLocalScale({1, 0, 1});
        menu->offer = window;
        order = make("Offer_order")->addComponent<Offer_order>();
        // The order must match the assignment to hat, chair, carpet and plants below, or a
        // category would show another one's pictures.
        const char* atlases[] = {"pictures_hats", "pictures_chairs", "pictures_carpets", "pictures_plants"};
        AtlasLoader* loaders[4];
        for (int i = 0; i < 4; ++i) {
            loaders[i] = make("Atlas")->addComponent<AtlasLoader>();
            loaders[i]->atlasReference = engine::AssetRef<engine::SpriteAtlas>(atlases[i]);
        }
        order->hat = loaders[0], order->chair = loaders[1], order->carpet = loaders[2], order->plants = loaders[3];
        order->offerImage = make("Picture")->addComponent<engine::UiImage>();
        // The atlases need these frames to load before a test asks for a picture.
        frames(2);
    }
    // Only the named band is drawn.
    void only(int Offer_order::*band) {
        // The skip band is cleared as well, so the one band set to 100 takes the whole draw and
        // the category is certain.
        order->skipChance = order->hatChance = order->chairChance = order->carpetChance = order->plantsChance = 0;
        order->*band = 100;
    }
    // One run of the menu: a fresh flag, the offer tried, the window given time.
    std::string offered(uint64_t seed) {
        // CheckChapterCondition spends the run's offer by setting this flag, so without the reset
        // only the first call would draw. The picture and scale are cleared too, or the last
        // offer's result would be read again.
        LocalValues::offerOrder = false;
        order->offerImage->sprite = nullptr;
        window->transform()->setLocalScale({1, 0, 1});
        // Seeding directly before the check makes its first draw depend on the seed alone, which
        // the test of the default bands relies on.
        engine->random().setSeed(seed);
        order->CheckChapterCondition();
        run(0.6);
        // "closed" stands both for an empty draw and for a pick that has no picture. "blank" would
        // mean an open window without a picture, an answer that no test accepts.
        if (window->transform()->localScale().y < 1) return "closed";
        return order->offerImage->sprite ? order->offerImage->sprite->name : "blank";
    }

    AnimMenu* menu = nullptr;
    engine::RectTransform* window = nullptr;
    Offer_order* order = nullptr;
};

TEST_F(ItemOfferTest, OnlyAnEvenProgressTriesAnOfferAndOnlyOncePerRun) {
    struct Case {
        int level, chapter1, chapter2;
        bool tried;
    };
    // The three numbers are added: 1 + 1 + 0 = 2 is even and tries an offer, 1 + 1 + 1 = 3 does
    // not. A sum of 0 is even too but tries nothing.
    for (const Case c : {Case{0, 0, 0, false}, Case{2, 0, 0, true}, Case{3, 0, 0, false}, Case{1, 1, 0, true},
                         Case{1, 1, 1, false}, Case{4, 0, 2, true}}) {
        LocalValues::offerOrder = false;
        S::level = c.level, S::chapter1 = c.chapter1, S::chapter2 = c.chapter2;
        order->CheckChapterCondition();
        EXPECT_EQ(LocalValues::offerOrder, c.tried) << c.level << " " << c.chapter1 << " " << c.chapter2;
    }
    // An offer from the cases above may still be opening; it has to finish before the window is
    // flattened by hand, or it would raise the scale again.
    run(0.6);
    window->transform()->setLocalScale({1, 0, 1});
    S::level = 2, S::chapter1 = S::chapter2 = 0;
    only(&Offer_order::skipChance);
    LocalValues::offerOrder = false;
    order->CheckChapterCondition();  // an empty draw still spends the run's offer
    // With chairs certain, a second draw would surely open the window, so a height of 0 proves
    // that none took place.
    only(&Offer_order::chairChance);
    order->CheckChapterCondition();
    run(0.6);
    EXPECT_EQ(window->transform()->localScale().y, 0) << "no second draw in the run";
}

// The last 0 in the owned list sets the upper end of the pick, and owned items below it can still
// be drawn. In {1, 1, 0, 1, ...} that is index 2, which gives c1 and c2 although item 1 is owned.
// Item 0 is not offered: even when it is the only one missing, the picture is "1". With everything
// owned the window stays closed.
TEST_F(ItemOfferTest, ThePickLooksOnlyAtTheLastItemNotOwned) {
    S::level = 2;
    struct Case {
        int Offer_order::*band;
        std::vector<int> list;
        std::vector<int>* owned;
        std::set<std::string> pictures;
    };
    const Case cases[] = {
        {&Offer_order::chairChance, {1, 1, 0, 1, 1, 1, 1, 1}, &S::chair_buyed, {"c1", "c2"}},
        {&Offer_order::chairChance, std::vector<int>(8, 0), &S::chair_buyed, {"c1", "c2", "c3", "c4", "c5", "c6", "c7"}},
        {&Offer_order::carpetChance, {0, 1, 1, 1, 1, 1, 1, 1}, &S::carpet_buyed, {"1"}},
        {&Offer_order::plantsChance, {0, 0, 0, 1, 1, 1, 1, 1}, &S::plants_buyed, {"1", "2"}},
        {&Offer_order::plantsChance, std::vector<int>(8, 1), &S::plants_buyed, {"closed"}},
        // Eight hat entries but five hat pictures: a pick of hat 5 or 6 shows no offer.
        {&Offer_order::hatChance, std::vector<int>(8, 0), &S::hat_buyed,
         {"Cowboy", "CYLINDER", "SHAXTA", "shower", "CROWN", "closed"}},
    };
    for (const auto& c : cases) {
        only(c.band);
        *c.owned = c.list;
        // Comparing the whole set checks both directions: 80 fixed seeds must reach every expected
        // picture and bring up no other.
        std::set<std::string> seen;
        for (uint64_t seed = 1; seed <= 80; ++seed) seen.insert(offered(seed));
        EXPECT_EQ(seen, c.pictures);
        *c.owned = std::vector<int>(8, 0);
    }
}

TEST_F(ItemOfferTest, TheDefaultBandsSplitTheDrawInFifths) {
    S::level = 2;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // A separate generator with the same seed foretells the number that the offer will draw,
        // so the band is known beforehand. This holds only while the band is the first thing
        // CheckChapterCondition draws.
        engine::Random probe(seed);
        const int r = probe.range(0, 100);
        const std::string got = offered(seed);
        // The name is used only in failure messages. A draw of 39, for example, is still a hat and
        // 40 is a chair.
        const char* kind = r < 20 ? "none" : r < 40 ? "hat" : r < 60 ? "chair" : r < 80 ? "carpet" : "plant";
        if (r < 20) {
            EXPECT_EQ(got, "closed") << r;
        } else if (r < 40) {
            // A hat draw may also end closed, because some picks have no hat picture.
            EXPECT_TRUE(got == "closed" || std::string("Cowboy CYLINDER SHAXTA shower CROWN").find(got) != std::string::npos) << kind << got;
        } else if (r < 60) {
            EXPECT_EQ(got[0], 'c') << kind << " " << got;
        } else {
            // Carpet and plant pictures are both named by a single digit, so the two bands share
            // one check.
            EXPECT_TRUE(got.size() == 1 && got[0] >= '1' && got[0] <= '7') << kind << " " << got;
        }
    }
}

}  // namespace
