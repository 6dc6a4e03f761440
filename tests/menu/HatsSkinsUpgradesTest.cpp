// Hats, fur colours and upgrades: what the kitten wears and what it can do,
// paid in coins (or an advert) and saved at once.

#include "ads/MySDK.h"
#include "assets/TemplateSwitcher.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "menu/AnimMenu.h"
#include "menu/BuyHat.h"
#include "menu/RandomUpgrade.h"
#include "menu/ShopFixture.h"
#include "menu/Skin.h"
#include "menu/Upgrade.h"

#include <string>

namespace {

using S = StaticValues;

// The order matters: openHatShop prices entry i at 100 * (i + 1), so Cowboy costs 100, CYLINDER
// 200 and CROWN 500, and select(i) takes the same index.
const char* const kHats[] = {"Cowboy", "CYLINDER", "SHAXTA", "shower", "CROWN"};

// Each test sets the saved state it needs first and only then opens a panel, because the panels
// read coins, owned items and the worn item from StaticValues. The pointers are null until
// openHatShop or openSkinPanel fills them, and a second call after the scene is emptied replaces
// them.
class HatsSkinsUpgradesTest : public test::ShopTest {
protected:
    // The menu kitten with its hat switcher, and the hat shop.
    void openHatShop() {
        head = &make("HatPoint")->transform();
        auto* switcher = make("Kitten")->addComponent<TemplateSwitcher>();
        switcher->defaultSpawnParent = head;
        // The key keeps its mixed case, which is what S::hatkey stores, while the asset name is
        // lowered: "SHAXTA" is loaded from "hat_shaxta".
        for (const char* k : kHats)
            switcher->templatesToLoad.push_back({k, engine::AssetRef<engine::ObjectTemplate>("hat_" + lower(k)), {}});
        shop = make("HatShop")->addComponent<BuyHat>();
        for (int i = 0; i < 5; ++i) shop->hat.push_back({kHats[i], 100 * (i + 1)});
        shop->buy = make("Buy");
        shop->apply = make("Wear");
        shop->buyText = shop->buy->addComponent<engine::Text>();
        menu = make("Menu")->addComponent<AnimMenu>();
        // The templates load during these frames, so a worn hat already stands on the head when
        // the call returns.
        frames(3);
    }
    static std::string lower(std::string s) {
        // std::tolower is undefined for negative values, hence the cast of a possibly signed char
        // first.
        for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    // The skin panel over the six shipped fur colours.
    void openSkinPanel() {
        cat = make("Body")->addComponent<engine::SkinnedMeshRenderer>();
        skin = make("SkinPanel")->addComponent<Skin>();
        skin->cat = cat;
        // The position in this list is the colour number that mat_set takes and S::Color saves: 0
        // is ginger, 4 is cream.
        for (const char* f : {"fur_ginger", "fur_grey", "fur_black", "fur_white", "fur_cream", "fur_brown"})
            skin->materials.push_back(catalogue->loadNow<engine::Material>(f));
        skin->buy_btn = make("BuyColour");
        skin->Apply_btn = make("ApplyColour");
        menu = make("Menu")->addComponent<AnimMenu>();
        // This is the panel's rectangle that the menu opens and closes, an object apart from the
        // Skin component above.
        menu->skin = make("Skin")->addComponent<engine::RectTransform>();
        frames(1);
    }

    engine::Transform* head = nullptr;
    BuyHat* shop = nullptr;
    AnimMenu* menu = nullptr;
    Skin* skin = nullptr;
    engine::SkinnedMeshRenderer* cat = nullptr;
};

TEST_F(HatsSkinsUpgradesTest, ColourZeroIsOwnedOnAFreshStateAndOthersAreForSale) {
    openSkinPanel();
    EXPECT_FALSE(skin->buy_btn->activeSelf()) << "hidden before anything is tried";
    struct Case {
        int colour;
        bool buyShown;
    };
    // Colour 0 comes twice so that its second visit shows the two buttons changing back after an
    // unowned colour. Exactly one of them is shown after each try.
    for (const Case c : {Case{0, false}, Case{2, true}, Case{0, false}, Case{5, true}}) {
        skin->mat_set(c.colour);
        EXPECT_EQ(skin->buy_btn->activeSelf(), c.buyShown) << c.colour;
        EXPECT_EQ(skin->Apply_btn->activeSelf(), !c.buyShown) << c.colour;
        EXPECT_EQ(cat->material(), skin->materials[size_t(c.colour)]) << "tried on at once";
    }
    // Colour 5 is still tried on here and was never bought, so leaving must put back colour 0.
    skin->exit();
    EXPECT_EQ(cat->material(), skin->materials[0]) << "the worn colour comes back";
}

TEST_F(HatsSkinsUpgradesTest, ExactlyAHundredCoinsBuyAColourForGood) {
    // The price is met with nothing to spare, so a check that demanded more than 100 coins would
    // fail here.
    S::coins = 100;
    openSkinPanel();
    menu->ShowSkin();
    // The panel gets half a second to open, and the same again after the purchase, before its
    // closing is checked.
    run(0.5);
    skin->mat_set(4);
    skin->buy();
    EXPECT_EQ(S::coins, 0);
    EXPECT_EQ(S::Color, 4);
    run(0.5);
    EXPECT_FALSE(menu->skin->gameObject()->activeSelf()) << "the panel closes";
    // Trying colour 1 after the purchase moves the selection away from 4. exit must then return to
    // the new worn colour, not to 0, and the next buy is for colour 1, so a missing coin check
    // would show as S::Color == 1.
    skin->mat_set(1);
    skin->exit();
    EXPECT_EQ(cat->material(), skin->materials[4]);
    skin->buy();  // no coins left: nothing
    EXPECT_EQ(S::Color, 4);
    restart();
    EXPECT_EQ(S::Color, 4);
    EXPECT_EQ(S::coins, 0);
    // Ownership is kept apart from the worn colour: the bought number is added at the end of this
    // list and is saved with it.
    EXPECT_EQ(S::buying.back(), 4);
}

// Each price doubles with its own purchase only: health goes from 25 to 50, speed from 50 through
// 100 to 200. The label texts are read after a frame, since they are not relied on to change
// within the press itself.
TEST_F(HatsSkinsUpgradesTest, UpgradeStepsDoubleTheirPriceAndSpeedStopsAtFive) {
    auto* up = make("Upgrade")->addComponent<Upgrade>();
    up->healthCostText = label("HealthCost");
    up->speedCostText = label("SpeedCost");
    frames(1);
    EXPECT_EQ(up->healthCostText->text, "Price:25");
    EXPECT_EQ(up->speedCostText->text, "Price:50");

    S::coins = 25;
    up->UpgradeHealth();
    frames(1);
    EXPECT_EQ(S::coins, 0);
    EXPECT_EQ(S::HP, 4);
    EXPECT_EQ(up->healthCostText->text, "Price:50");
    up->UpgradeHealth();
    EXPECT_EQ(S::HP, 4) << "too few coins";

    // The first two presses cost 50 and 100. The 1000 left over would easily pay the next price of
    // 200, so the third press can only be refused by the limit, not for lack of coins.
    S::coins = 50 + 100 + 1000;
    up->UpgradeSpeed();
    up->UpgradeSpeed();
    EXPECT_EQ(S::Speed, 5);
    EXPECT_EQ(S::coins, 1000);
    up->UpgradeSpeed();
    frames(1);
    EXPECT_EQ(S::Speed, 5) << "no speed past 5 for coins";
    EXPECT_EQ(S::coins, 1000);
    EXPECT_EQ(up->speedCostText->text, "MAXIMUM");
    int ones = 0;
    // The comparison counts as 0 or 1, so this adds up the matching log entries. The refused third
    // press is among the three.
    for (const auto& e : logs->entries()) ones += e.level == engine::LogLevel::Error && e.message == "1";
    EXPECT_EQ(ones, 3) << "each speed press writes its 1";
    restart();
    EXPECT_EQ(S::HP, 4);
    EXPECT_EQ(S::Speed, 5);
    EXPECT_EQ(S::SpeedCost, 200);
    EXPECT_EQ(S::healthCost, 50);
}

TEST_F(HatsSkinsUpgradesTest, TheRandomUpgradeFromTheAdvertRaisesHealthOrSpeedPastFive) {
    auto* up = make("Upgrade")->addComponent<Upgrade>();
    up->speedCostText = label("SpeedCost");
    auto* random = make("RandomUpgrade")->addComponent<RandomUpgrade>();
    random->text = label("Won");
    random->window = make("Window");
    random->window->setActive(false);
    frames(1);
    // Speed starts at the limit for coins, so the first speed reward already takes it past 5.
    S::Speed = 5;
    int hp = S::HP, speed = S::Speed;
    // Which of the two values rises is random, so each round checks their sum: unchanged after the
    // other reward, one higher after this one.
    for (int i = 0; i < 12; ++i) {
        MySDK::rewarded("x3");  // another place's reward is not this one's
        EXPECT_EQ(S::HP + S::Speed, hp + speed);
        MySDK::rewarded("RandomRew");
        EXPECT_EQ(S::HP + S::Speed, hp + speed + 1);
        EXPECT_EQ(random->text->text, S::HP > hp ? "+1 Health" : "+1 Speed");
        // The next round compares against these, both for the sum and to tell from HP which text
        // to expect.
        hp = S::HP, speed = S::Speed;
    }
    frames(1);
    // This needs at least two speed rewards among the twelve, and the next line at least one
    // health reward.
    EXPECT_GT(S::Speed, 6) << "no cap";
    EXPECT_GT(S::HP, 3);
    EXPECT_EQ(S::SpeedCost, 50) << "the price is left";
    EXPECT_EQ(up->speedCostText->text, "MAXIMUM");
    EXPECT_TRUE(random->window->activeSelf());
    // No purchase was made, so the health read back shows that the reward itself was saved.
    restart();
    EXPECT_EQ(S::HP, hp);
}

TEST_F(HatsSkinsUpgradesTest, ATriedHatComesOffWhenAnotherPanelOpens) {
    struct Case {
        std::optional<std::string> worn;
        std::vector<std::string> after;
    };
    // An empty key and no key at all must both leave the head bare.
    const Case cases[] = {{"CROWN", {"HatCROWN"}}, {std::string(), {}}, {std::nullopt, {}}};
    for (const auto& c : cases) {
        // The hats of the previous round must be gone, and the new key set, before the shop is
        // built, because the worn hat is put on while the templates load.
        engine->activeScene().destroyAll();
        frames(1);
        S::hatkey = c.worn;
        openHatShop();
        EXPECT_EQ(standing(head), c.after) << "the worn hat once the templates have loaded";
        shop->select(1);
        frames(1);
        // The list must hold exactly one name: trying CYLINDER takes the worn CROWN off the head
        // instead of adding a second hat.
        EXPECT_EQ(standing(head), std::vector<std::string>{"HatCYLINDER"});
        EXPECT_TRUE(shop->buy->activeSelf());
        EXPECT_EQ(shop->buyText->text, "Buy for 200 coins");
        menu->Closehat();
        frames(1);
        EXPECT_EQ(standing(head), std::vector<std::string>{"HatCYLINDER"}) << "closing alone keeps it";
        // Opening another panel is what ends the try-on: CROWN returns in the first case and the
        // head is bare in the other two.
        menu->ShowUpgrade();
        frames(1);
        EXPECT_EQ(standing(head), c.after);
    }
}

TEST_F(HatsSkinsUpgradesTest, ABoughtHatIsWornAndSavedAtOnce) {
    // This is exactly the price of CROWN, entry 4: 100 * (4 + 1).
    S::coins = 500;
    openHatShop();
    shop->select(4);
    shop->buy_hat();
    EXPECT_EQ(S::coins, 0);
    EXPECT_FALSE(shop->buy->activeSelf());
    shop->select(0);
    shop->buy_hat();  // no coins: nothing
    EXPECT_EQ(S::hatkey, "CROWN");
    // Cowboy was tried last but not bought, so exit has to bring CROWN back.
    shop->exit();
    frames(1);
    EXPECT_EQ(standing(head), std::vector<std::string>{"HatCROWN"});
    restart();
    EXPECT_EQ(S::hatkey, "CROWN");
    // The list has eight places although the shop here offers five hats; the bought index 4 is the
    // only one set.
    EXPECT_EQ(S::hat_buyed, (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(S::coins, 0);
    // restart reloads only the static state and the shop object lives on, so the buttons must
    // follow the reloaded list: an owned hat can be worn, not bought.
    shop->select(4);
    EXPECT_TRUE(shop->apply->activeSelf());
    EXPECT_FALSE(shop->buy->activeSelf());
}

}  // namespace
