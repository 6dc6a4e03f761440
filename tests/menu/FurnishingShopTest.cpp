// The furnishing shop: chairs and carpets (one chosen at a time), plants
// (every one bought), coins spent and saved at once, and the room rebuilt
// from the save.

#include "menu/CarpetBuy.h"
#include "menu/ChairBuy.h"
#include "menu/PlantsBuy.h"
#include "menu/ShopFixture.h"

#include <array>
#include <string>

namespace {

using S = StaticValues;

// Prices by item id, shared by the three shops, so an item costs the same as a chair, a carpet or
// a plant.
constexpr std::array<int, 8> kPrices = {50, 80, 120, 150, 200, 250, 300, 400};

// Puts the three shops in one scene. A test first writes the owned lists, choices and coins into
// the statics, then calls openShops(), which furnishes the room from them. After clicks it looks
// at what stands under the points, the labels and the statics, and restart() shows what reached
// the save.
class FurnishingShopTest : public test::ShopTest {
protected:
    // The three shops of the menu, each over its eight shipped templates.
    void openShops() {
        chairPoint = &make("ChairPoint")->transform();
        chairs = make("Chairs")->addComponent<ChairBuy>();
        chairs->point = chairPoint;
        carpetPoint = &make("CarpetPoint")->transform();
        carpets = make("Carpets")->addComponent<CarpetBuy>();
        plants = make("Plants")->addComponent<PlantsBuy>();
        // The index serves as item id, template suffix and price index at once. Chairs stand at
        // the shop's single point and carpets share one point too, while each plant gets a point
        // of its own, which is why plants can stand side by side.
        for (int i = 0; i < 8; ++i) {
            chairLabels[size_t(i)] = label("ChairLabel");
            carpetLabels[size_t(i)] = label("CarpetLabel");
            plantLabels[size_t(i)] = label("PlantLabel");
            plantPoints[size_t(i)] = &make("PlantPoint")->transform();
            chairs->chairs.push_back({i, chairLabels[size_t(i)], engine::AssetRef<engine::ObjectTemplate>("chair_" + std::to_string(i)), kPrices[size_t(i)]});
            carpets->carpets.push_back({i, carpetLabels[size_t(i)], engine::AssetRef<engine::ObjectTemplate>("carpet_" + std::to_string(i)), kPrices[size_t(i)], carpetPoint});
            plants->chairs.push_back({i, plantLabels[size_t(i)], engine::AssetRef<engine::ObjectTemplate>("plant_" + std::to_string(i)), kPrices[size_t(i)], plantPoints[size_t(i)]});
        }
        // Templates arrive in a later frame, so the room is only complete after a few frames.
        frames(3);
    }
    // Counts what stands at every plant point, so a plant put up twice at one point shows as an
    // extra one.
    int plantsStanding() const {
        int n = 0;
        for (auto* p : plantPoints) n += int(standing(p).size());
        return n;
    }

    ChairBuy* chairs = nullptr;
    CarpetBuy* carpets = nullptr;
    PlantsBuy* plants = nullptr;
    engine::Transform* chairPoint = nullptr;
    engine::Transform* carpetPoint = nullptr;
    std::array<engine::Transform*, 8> plantPoints{};
    std::array<engine::Text*, 8> chairLabels{}, carpetLabels{}, plantLabels{};
};

TEST_F(FurnishingShopTest, AFreshRoomIsEmptyAndEveryLabelShowsItsPrice) {
    openShops();
    EXPECT_TRUE(standing(chairPoint).empty());
    EXPECT_TRUE(standing(carpetPoint).empty());
    EXPECT_EQ(plantsStanding(), 0);
    for (size_t i = 0; i < 8; ++i) {
        const std::string price = "Buy for " + std::to_string(kPrices[i]) + " coins";
        EXPECT_EQ(chairLabels[i]->text, price);
        EXPECT_EQ(carpetLabels[i]->text, price);
        EXPECT_EQ(plantLabels[i]->text, price);
    }
}

TEST_F(FurnishingShopTest, BuyingChairThreeWithExactlyItsPriceChoosesItAndSavesAtOnce) {
    // Chairs 0 and 5 are owned and 5 is in use, so the test covers three label states at once:
    // chosen, owned and for sale.
    S::chair_buyed = {1, 0, 0, 0, 0, 1, 0, 0};
    S::selected_chair = 5;
    // Exactly 150 coins: a price equal to the purse must be accepted and leave 0.
    S::coins = kPrices[3];
    openShops();
    EXPECT_EQ(standing(chairPoint), std::vector<std::string>{"Chair5"});

    chairs->click(3);
    frames(2);
    EXPECT_EQ(S::coins, 0);
    EXPECT_EQ(standing(chairPoint), std::vector<std::string>{"Chair3"}) << "the new chair replaces the old one";
    EXPECT_EQ(chairLabels[3]->text, "Selected");
    EXPECT_EQ(chairLabels[0]->text, "Apply");
    EXPECT_EQ(chairLabels[5]->text, "Apply");
    EXPECT_EQ(chairLabels[1]->text, "Buy for 80 coins");

    // From here the values come from the save, not from memory. No separate save call was made, so
    // the click itself must have written them.
    restart();
    EXPECT_EQ(S::coins, 0);
    EXPECT_EQ(S::chair_buyed, (std::vector<int>{1, 0, 0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(S::selected_chair, 3);
}

TEST_F(FurnishingShopTest, ClicksSpendOnlyOnWhatIsBoughtAndChangeOnlyTheirOwnChoice) {
    struct Case {
        const char* what;
        int coins;
        std::vector<int> carpetsOwned;
        int click;  // carpet id, or 100 + plant id
        int coinsAfter;
        int carpetAfter;
    };
    // The sums: an owned carpet costs nothing even with 0 coins; 199 coins do not buy carpet 4 at
    // 200; carpet 6 leaves 1000 - 300 = 700; click 102 means plant 2 and leaves 1000 - 120 = 880.
    const Case cases[] = {
        {"an owned carpet is chosen for nothing", 0, {0, 1, 0, 1, 0, 0, 0, 0}, 3, 0, 3},
        {"too few coins change nothing", kPrices[4] - 1, {0, 1, 0, 0, 0, 0, 0, 0}, 4, kPrices[4] - 1, 1},
        {"a bought carpet is chosen", 1000, {0, 1, 0, 0, 0, 0, 0, 0}, 6, 1000 - kPrices[6], 6},
        {"a plant leaves the carpet and chair", 1000, {0, 1, 0, 0, 0, 0, 0, 0}, 102, 1000 - kPrices[2], 1},
    };
    for (const auto& c : cases) {
        // The order matters. The reset wipes the last case and LoadData fills the statics, so the
        // case's own values must come after both, and openShops() after those, since it reads
        // them.
        engine::Statics::resetAll();
        S::LoadData();
        lang_static::en();
        S::coins = c.coins;
        S::carpet_buyed = c.carpetsOwned;
        S::selected_carpet = 1;
        S::chair_buyed = {0, 0, 1, 0, 0, 0, 0, 0};
        S::selected_chair = 2;
        // Clears the previous case's shops and furniture, which would otherwise stay in the scene
        // beside the new ones.
        engine->activeScene().destroyAll();
        openShops();
        if (c.click >= 100)
            plants->click(c.click - 100);
        else
            carpets->click(c.click);
        frames(2);
        EXPECT_EQ(S::coins, c.coinsAfter) << c.what;
        EXPECT_EQ(S::selected_carpet, c.carpetAfter) << c.what;
        EXPECT_EQ(S::selected_chair, 2) << c.what;
        EXPECT_EQ(standing(carpetPoint), std::vector<std::string>{"Carpet" + std::to_string(c.carpetAfter)}) << c.what;
    }
}

// In a fresh game the chosen chair is 0 but the owned list is empty, so the choice alone must not
// put up a chair. Once it is bought for 50 coins and the game restarted, the same choice shows
// Chair0.
TEST_F(FurnishingShopTest, ChairZeroChosenButNotOwnedMeansNoChairUntilItIsBought) {
    openShops();
    EXPECT_TRUE(standing(chairPoint).empty());
    S::coins = kPrices[0];
    chairs->click(0);
    frames(2);
    restart();
    // The old room is removed first, so the chair found afterwards can only have been built from
    // the save.
    engine->activeScene().destroyAll();
    openShops();
    EXPECT_EQ(standing(chairPoint), std::vector<std::string>{"Chair0"});
}

TEST_F(FurnishingShopTest, PlantsAddUpAndOwnedOnesReadPurchased) {
    // 80 + 200 = 280 coins, just enough for plants 1 and 4. Buying the second must leave the first
    // standing.
    S::coins = kPrices[1] + kPrices[4];
    openShops();
    plants->click(1);
    frames(2);
    plants->click(4);
    frames(2);
    EXPECT_EQ(plantsStanding(), 2);
    EXPECT_EQ(standing(plantPoints[1]), std::vector<std::string>{"Plant1"});
    EXPECT_EQ(standing(plantPoints[4]), std::vector<std::string>{"Plant4"});
    EXPECT_EQ(plantLabels[1]->text, "Purchased");
    EXPECT_EQ(plantLabels[4]->text, "Purchased");
    plants->click(1);  // owned: saved again and put up again, once
    frames(2);
    EXPECT_EQ(plantsStanding(), 2);
    restart();
    EXPECT_EQ(S::plants_buyed, (std::vector<int>{0, 1, 0, 0, 1, 0, 0, 0}));
}

TEST_F(FurnishingShopTest, ALoadOvertakenByANewerOneIsIgnored) {
    // Everything clicked below is already owned, so the clicks only choose and load, and no coins
    // are needed.
    S::chair_buyed = {1, 1, 1, 1, 1, 1, 1, 1};
    S::carpet_buyed = S::chair_buyed;
    S::plants_buyed = {1, 1, 1, 0, 0, 0, 0, 0};
    openShops();
    // Both loads complete in the same later frame, the older one last in
    // line for its shop; only the newer one may show.
    chairs->click(6);
    chairs->click(2);
    carpets->click(7);
    carpets->click(4);
    // Two reloads of the whole plant room: with plants 0, 1 and 2 owned, 3 must stand at the end,
    // not 6.
    plants->loadmodel();
    plants->loadmodel();
    frames(3);
    EXPECT_EQ(standing(chairPoint), std::vector<std::string>{"Chair2"});
    EXPECT_EQ(standing(carpetPoint), std::vector<std::string>{"Carpet4"});
    EXPECT_EQ(plantsStanding(), 3) << "no plant twice";
    EXPECT_EQ(S::selected_chair, 2);
}

TEST_F(FurnishingShopTest, AShopWithMoreItemsThanAnOlderSaveGrowsItsList) {
    // Seven entries have no place for chair 7, so the list must grow to eight before the purchase
    // can be recorded.
    S::chair_buyed = std::vector<int>(7, 0);  // what a reset writes
    S::coins = kPrices[7];
    openShops();
    chairs->click(7);
    frames(2);
    EXPECT_EQ(S::chair_buyed.size(), 8u);
    EXPECT_EQ(S::chair_buyed[7], 1);
    EXPECT_EQ(S::coins, 0);
}

}  // namespace
