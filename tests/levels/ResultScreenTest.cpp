// The result screen: tripled coins, progress, saving, the menu button and
// the rewarded payout; the finish zone; the fur colour.

#include "ads/MySDK.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "levels/GameController.h"
#include "levels/level_finish.h"
#include "levels/level_start.h"
#include "levels/rewbtn.h"
#include "engine/ui/Button.h"
#include "player/Controller.h"
#include "i18n/lang_static.h"
#include "state/SaveS.h"
#include "support/SavedGame.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Builds a result screen by hand, with an ads manager, a coin counter and a hidden panel that
// holds the title, coin text, face and advert button. The tests set the coins, call ShowFinish,
// and then leave through menu() or rewardedx3(). They check three places: the widgets, the static
// coins and level, and the save opened by store.
class ResultScreenTest : public test::EngineTest {
protected:
    ResultScreenTest() {
        lang_static::en();
        GameObject* manager = make("Ads");
        // Switched off before the component goes on, so the manager is not started; that is why
        // Instance is set by hand just below.
        manager->setActive(false);
        ads = manager->addComponent<MySDK>();
        MySDK::Instance = ads;

        GameObject* screen = make("Screen");
        result = screen->addComponent<GameController>();
        result->CoinUi = make("CoinUi")->addComponent<Text>();
        GameObject* panel = make("Result");
        result->State = panel->addComponent<RectTransform>();
        // Hidden at the start, so a test that finds the panel active knows ShowFinish turned it
        // on.
        panel->setActive(false);
        result->StateText = make("Title", &panel->transform())->addComponent<Text>();
        result->CoinText = make("Coins", &panel->transform())->addComponent<Text>();
        result->face = make("Face", &panel->transform())->addComponent<UiImage>();
        advert = make("Advert", &panel->transform());
        result->AdsCoin = make("Label", &advert->transform())->addComponent<Text>();
        // Two empty sprites are enough: the tests compare pointers, so they only need to be
        // different objects.
        stars = std::make_shared<Sprite>();
        sad = std::make_shared<Sprite>();
        result->stars = stars;
        result->sad = sad;
        frames(1);
    }
    // Interstitials asked of the ads manager: with no advert loaded, it logs each.
    size_t interstitials() const {
        size_t n = 0;
        for (const auto& e : logs->entries()) n += e.message == "[MySDK] Interstitial not ready";
        return n;
    }

    // A member initialiser runs after the base class has built the engine and before the
    // constructor body, so the save is open before any component of the screen exists.
    test::SavedGame store{engine->log(), "kitten-result"};
    GameController* result = nullptr;
    GameObject* advert = nullptr;
    std::shared_ptr<Sprite> stars, sad;
    // The ads manager, published but never started (its object stays
    // inactive): without an advertising service it has no adverts to show.
    MySDK* ads = nullptr;
};

TEST_F(ResultScreenTest, CoinCounterFollowsTheCoins) {
    result->coin = 4;
    frames(1);
    EXPECT_EQ(result->CoinUi->text, "4");
    EXPECT_EQ(GameController::instance.get(), result);
}

// One outcome of a level. The level fields are the best level before and after, and currentlevel
// is the one just played.
struct OutcomeCase {
    const char* name;
    bool win;
    bool inf;
    int levelBefore;
    int currentlevel;
    int levelAfter;
    // Whether the "level" key exists straight after ShowFinish, before menu() is called.
    bool saved;
};

class Outcomes : public ResultScreenTest, public ::testing::WithParamInterface<OutcomeCase> {};

// Follows one payout through both steps. ShowFinish turns 7 coins into 21 and shows them, but the
// total stays at 100; menu() then adds them, giving 121.
TEST_P(Outcomes, SevenCoinsShowAndPayTwentyOne) {
    const OutcomeCase& k = GetParam();
    StaticValues::level = k.levelBefore;
    StaticValues::coins = 100;
    result->currentlevel = k.currentlevel;
    result->coin = 7;
    result->ShowFinish(k.win, k.inf);

    EXPECT_EQ(result->coin, 21);
    EXPECT_EQ(result->CoinText->text, "21");
    EXPECT_EQ(result->StateText->text, k.win ? "WIN" : "FAIL!");
    EXPECT_EQ(result->face->sprite, k.win ? stars : sad);
    EXPECT_TRUE(result->State->gameObject()->activeSelf());
    EXPECT_FALSE(advert->activeSelf()) << "the advert button stays hidden";
    EXPECT_EQ(StaticValues::level, k.levelAfter);
    EXPECT_EQ(store->hasKey("level"), k.saved);
    EXPECT_EQ(StaticValues::coins, 100) << "not paid before the menu button";

    // Just past the 1 s scale-in, so the panel must be at full size whatever the last frame's
    // length.
    run(1.1);
    EXPECT_NEAR(result->State->transform()->localScale().x, 1, 1e-5f) << "scaled in over 1 s";

    result->menu();
    EXPECT_EQ(StaticValues::coins, 121);
    EXPECT_EQ(result->coin, 0);
    EXPECT_EQ(store->getInt("coins"), 121);
    // menu() writes the level too: the lost case had no "level" key a moment ago and now reads 2.
    EXPECT_EQ(store->getInt("level"), k.levelAfter);
    // Leaving by the menu button asks for exactly one interstitial, unlike the rewarded way out.
    EXPECT_EQ(interstitials(), 1u);
}

// The best level only rises: 0 with level 1 won gives 1, 5 with level 6 won gives 6, but 5 with
// level 3 won stays 5 and is still saved. A loss or free mode leaves it alone and writes no key,
// even when level 9 is played with 2 as the best.
INSTANTIATE_TEST_SUITE_P(Result, Outcomes,
                         ::testing::Values(OutcomeCase{"NewLevelWon", true, false, 0, 1, 1, true},
                                           OutcomeCase{"OldLevelWon", true, false, 5, 3, 5, true},
                                           OutcomeCase{"NextLevelWon", true, false, 5, 6, 6, true},
                                           OutcomeCase{"Lost", false, false, 2, 3, 2, false},
                                           OutcomeCase{"FreeModeWon", true, true, 2, 9, 2, false},
                                           OutcomeCase{"FreeModeLost", false, true, 2, 9, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A later call must change nothing, whether it reports a loss or another win. If the second or
// third call were let through, 21 coins would become 63, and the loss would also swap the title
// and face.
TEST_F(ResultScreenTest, OnlyTheFirstOutcomeCounts) {
    result->currentlevel = 4;
    result->coin = 7;
    result->ShowFinish(true, false);
    result->ShowFinish(false, false);
    result->ShowFinish(true, false);
    EXPECT_EQ(result->coin, 21) << "tripled once";
    EXPECT_EQ(result->StateText->text, "WIN");
    EXPECT_EQ(result->face->sprite, stars);
    EXPECT_EQ(StaticValues::level, 4);
}

// Tripled twice: ShowFinish makes 21 of 7, and the rewarded payout adds 3 x 21 = 63 to a total
// that starts at 0.
TEST_F(ResultScreenTest, RewardedPayoutIsThreeTimesTheShownCoins) {
    result->coin = 7;
    result->ShowFinish(true, false);
    // Time is stopped by hand, because the payout must also set it going again.
    engine->time().timeScale = 0;
    result->rewardedx3();
    EXPECT_EQ(StaticValues::coins, 63);
    EXPECT_EQ(engine->time().timeScale, 1);
    EXPECT_EQ(interstitials(), 0u) << "no interstitial after a rewarded advert";
    EXPECT_EQ(store->getInt("coins"), 63);
}

TEST_F(ResultScreenTest, MenuButtonRestoresTheTimeScale) {
    result->ShowFinish(true, false);
    engine->time().timeScale = 0;
    result->menu();
    EXPECT_EQ(engine->time().timeScale, 1);
}

TEST_F(ResultScreenTest, AdvertButtonAsksForTheTripleReward) {
    // The advert button is a child of the panel, so the panel has to be active for the button to
    // be active in the scene.
    result->State->gameObject()->setActive(true);
    auto* button = advert->addComponent<Button>();
    advert->addComponent<rewbtn>();
    frames(1);
    button->press();
    // The place records which reward was asked for. With no advert loaded, the request ends in a
    // log line and no payout.
    EXPECT_EQ(ads->place, "x3");
    EXPECT_TRUE(logs->contains(LogLevel::Info, "[MySDK] Rewarded not ready"));
}

// Adds physics to the result screen: a trigger sphere at the origin carries level_finish, and a
// kitten waits five units away. Tests set the sausage flag, bring the kitten in with arrive(), and
// read the outcome from the same GameController as the tests above.
class FinishZoneTest : public ResultScreenTest {
protected:
    // The physics service is added in the initialiser list, so it exists before the colliders and
    // the body are created below.
    FinishZoneTest() : world(engine->addService<PhysicsWorld>(*engine)) {
        GameObject* zone = make("Exit");
        zone->addComponent<SphereCollider>()->isTrigger = true;
        finish = zone->addComponent<level_finish>();
        particles = make("Confetti", &zone->transform());
        particles->setActive(false);
        finish->particl = particles;
        result->currentlevel = 1;
        kitten = make("Kitten");
        kitten->setTag("Player");
        kitten->transform().setPosition(vec3(0, 0, -5));
        // Without gravity the kitten stays where a test puts it, so only arrive() brings it into
        // the zone.
        kitten->addComponent<Rigidbody>()->useGravity = false;
        kitten->addComponent<SphereCollider>()->radius = 0.3f;
        controller = kitten->addComponent<Controller>();
        frames(1, 0.02);
    }
    // Moves the kitten in one jump to the zone's centre, then gives the physics two frames of 0.02
    // s to report the contact.
    void arrive() {
        kitten->transform().setPosition(vec3(0));
        frames(2, 0.02);
    }
    PhysicsWorld& world;
    level_finish* finish = nullptr;
    GameObject* particles = nullptr;
    GameObject* kitten = nullptr;
    Controller* controller = nullptr;
};

// The zone needs the sausage flag as well as the player: contact alone must not finish the level,
// start the particles or set moveStan.
TEST_F(FinishZoneTest, WithoutTheSausageNothingHappens) {
    arrive();
    EXPECT_FALSE(result->finished());
    EXPECT_FALSE(particles->activeSelf());
    EXPECT_FALSE(controller->moveStan);
    EXPECT_EQ(level_finish::instance.get(), finish);
}

TEST_F(FinishZoneTest, WithTheSausageTheLevelIsWonAndFreezesASecondLater) {
    finish->sausage = true;
    arrive();
    EXPECT_TRUE(result->finished());
    EXPECT_EQ(result->StateText->text, "WIN");
    EXPECT_TRUE(particles->activeSelf());
    EXPECT_TRUE(controller->moveStan);
    EXPECT_EQ(StaticValues::level, 1);
    EXPECT_TRUE(store->hasKey("level"));
    // arrive() has used 0.04 s at most since the contact, so this reaches 0.94 s, still short of
    // the one-second freeze. The next 0.2 s goes past it, to about 1.14 s.
    run(0.9, 0.02);
    EXPECT_EQ(engine->time().timeScale, 1);
    run(0.2, 0.02);
    EXPECT_EQ(engine->time().timeScale, 0);
    result->menu();
    EXPECT_EQ(engine->time().timeScale, 1);
}

// The kitten leaves and comes back, so the zone is entered twice. The 2 coins become 6 on the
// first entry; tripling again would give 18.
TEST_F(FinishZoneTest, ASecondArrivalKeepsTheCoins) {
    finish->sausage = true;
    result->coin = 2;
    arrive();
    kitten->transform().setPosition(vec3(0, 0, -5));
    frames(2, 0.02);
    arrive();
    EXPECT_EQ(result->coin, 6);
}

// This Menu belongs to the zone and pays the zone's own coin field, 5, not the coins of the result
// screen.
TEST_F(FinishZoneTest, MenuOfTheZonePaysItsCoins) {
    finish->coin = 5;
    finish->Menu();
    EXPECT_EQ(StaticValues::coins, 5);
    EXPECT_EQ(store->getInt("coins"), 5);
}

TEST_F(ResultScreenTest, FurColourComesFromTheChosenColour) {
    auto material = [](const char* name) {
        auto m = std::make_shared<Material>();
        m->name = name;
        return std::shared_ptr<const Material>(m);
    };
    struct Case {
        int color;
        const char* worn;
    };
    // The list has three materials, so 0 and 2 pick its first and last. Indexes 3 and -1 lie
    // outside it and must leave the cat in its own material.
    for (Case k : {Case{0, "ginger"}, Case{2, "black"}, Case{3, "own"}, Case{-1, "own"}}) {
        StaticValues::Color = k.color;
        GameObject* cat = make("Cat");
        auto* skin = cat->addComponent<SkinnedMeshRenderer>();
        skin->setMaterial(material("own"));
        auto* dress = make("Start")->addComponent<level_start>();
        dress->cat_skin = cat;
        dress->color = {material("ginger"), material("grey"), material("black")};
        frames(1);
        EXPECT_EQ(skin->material()->name, k.worn) << "colour " << k.color;
    }
}

}  // namespace
