// Health: hits, car hits, the end of the game; the pick-ups and the speed pick-up.

#include "KittenFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "levels/GameController.h"
#include "levels/level_finish.h"
#include "player/CharacterControls.h"
#include "i18n/lang_static.h"
#include "audio/SoundController.h"
#include "player/Slapa.h"
#include "player/power_up.h"

using namespace engine;
using test::KittenTest;

namespace {

// SetUp gives the kitten everything its end touches: a sound player, the on-screen controls and a
// hidden result panel. A test can then follow one hit from the health through the animator and the
// sound to the lost-level screen.
class HealthTest : public KittenTest {
protected:
    void SetUp() override {
        lang_static::en();
        make("Sounds")->addComponent<SoundController>();
        floor();
        controller = kitten();
        controls = make("Controls");
        health->control_ui = controls;
        GameObject* panel = make("Result");
        auto* rect = panel->addComponent<RectTransform>();
        // The panel is hidden beforehand, so finding it active later proves that the end of the
        // level showed it.
        panel->setActive(false);
        result = make("Screen")->addComponent<GameController>();
        result->State = rect;
        result->StateText = make("Title")->addComponent<Text>();
        // The components start in this step, so hits and pick-ups only come after it.
        steps(1);
    }
    // The effects asked of the sound player: it has no clips here, so it names each one it cannot play.
    std::vector<std::string> sounds() const {
        const std::string missing = "[SoundController] Sound not yet loaded or missing: ";
        std::vector<std::string> keys;
        for (const auto& e : logs->entries())
            if (e.message.starts_with(missing)) keys.push_back(e.message.substr(missing.size()));
        return keys;
    }

    Controller* controller = nullptr;
    GameObject* controls = nullptr;
    GameController* result = nullptr;
};

// Reaching 0 does not end the game; the next hit taken at 0 does. From 3 points the hits leave 2,
// 1 and 0 with the bar at two thirds, one third and nothing, the fourth sets ended, and a fifth
// changes nothing more.
TEST_F(HealthTest, ThreePointsLastFourHits) {
    struct Hit {
        int hp;
        float bar;
        bool ended;
    };
    const Hit after[] = {{2, 2.0f / 3, false}, {1, 1.0f / 3, false}, {0, 0, false}, {0, 0, true}, {0, 0, true}};
    for (int i = 0; i < 5; ++i) {
        health->dead(1);
        EXPECT_EQ(health->hp, after[i].hp) << "hit " << i + 1;
        EXPECT_NEAR(bar->fillAmount, after[i].bar, 1e-3f) << "hit " << i + 1;
        EXPECT_EQ(health->ended, after[i].ended) << "hit " << i + 1;
    }
    EXPECT_EQ(sounds(), (std::vector<std::string>{"hit", "hit", "hit"})) << "the fatal hit and later ones make no sound";
    EXPECT_TRUE(controller->dead);
    EXPECT_TRUE(animator->getTrigger("Death"));
    EXPECT_TRUE(result->finished()) << "the lost-level screen";
    EXPECT_EQ(result->StateText->text, "FAIL!");
    EXPECT_TRUE(result->State->gameObject()->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
}

// Despite its name, dead(1) is an ordinary hit for one point. Both kinds take health, 3 to 2 to 1,
// and differ in the trigger they set.
TEST_F(HealthTest, HitsPlayTheirOwnReactions) {
    health->dead(1);
    EXPECT_TRUE(animator->getTrigger("Damage"));
    EXPECT_FALSE(animator->getTrigger("car"));
    health->carDamage(1);
    EXPECT_TRUE(animator->getTrigger("car"));
    EXPECT_EQ(health->hp, 1);
}

TEST_F(HealthTest, HealthComesFromTheUpgradeLevel) {
    // The level must be set before the component's first step, in which it takes its health from
    // there.
    StaticValues::HP = 5;
    HP* other = make("Other")->addComponent<HP>();
    steps(1);
    EXPECT_EQ(other->hp, 5);
}

TEST_F(HealthTest, HealthPickUpRefillsEvenAtZero) {
    // Three hits bring the health to 0 without ending the game, which is the last state in which a
    // refill still helps.
    for (int i = 0; i < 3; ++i) health->dead(1);
    ASSERT_EQ(health->hp, 0);
    // The three hits each logged a sound, so the log is emptied to leave only what the pick-up
    // asks for.
    logs->clear();
    GameObject* pick = object("Heart", vec3(0, 0.5f, 0));
    auto* up = pick->addComponent<power_up>();
    up->zn = "HP";
    up->health = bar;
    up->player = health;
    GameObject* smile = make("Smile");
    up->hp_smile = smile;
    // The trigger is called directly with the kitten's collider, since the two objects need not
    // touch here.
    up->onTriggerEnter(*controller->getComponent<Collider>());
    EXPECT_EQ(health->hp, 3);
    EXPECT_EQ(bar->fillAmount, 1);
    EXPECT_TRUE(smile->activeSelf());
    // The reference turns empty when the object is destroyed, where a plain pointer could no
    // longer be tested.
    Ref<GameObject> alive = pick;
    steps(1);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(sounds().empty()) << "health makes no sound";
}

// A null sound means that no effect may be asked for. An ignored pick-up must stay in the scene
// and change neither the coins nor the sausage.
struct PickUpCase {
    const char* zn;
    int coins;
    bool sausage;
    bool taken;
    const char* sound;
};

class PickUps : public HealthTest, public ::testing::WithParamInterface<PickUpCase> {};

TEST_P(PickUps, TheKindIsMatchedExactly) {
    GameObject* zone = make("Exit");
    auto* finish = zone->addComponent<level_finish>();
    GameObject* carried = make("CarriedSausage");
    // The carried sausage starts hidden so that its appearance can be put down to the pick-up.
    carried->setActive(false);
    // Walk the kitten into a real trigger volume.
    GameObject* pick = object("PickUp", vec3(0, 0.5f, 1.5f));
    pick->setLayer(kPlayerLayer);
    pick->addComponent<SphereCollider>()->isTrigger = true;
    auto* up = pick->addComponent<power_up>();
    up->zn = GetParam().zn;
    up->finish = finish;
    up->cat_sausage = carried;
    Ref<GameObject> alive = pick;
    press(Key::W);
    // At 8 units a second, 0.4 s carries the kitten about 3 units, well through the volume at 1.5.
    run(0.4, 0.02);
    // A sausage has to arrive in three places together: the result screen, the finish zone and the
    // kitten's own model.
    EXPECT_EQ(result->coin, GetParam().coins);
    EXPECT_EQ(result->sasuage, GetParam().sausage);
    EXPECT_EQ(finish->sausage, GetParam().sausage);
    EXPECT_EQ(carried->activeSelf(), GetParam().sausage);
    EXPECT_EQ(!alive, GetParam().taken);
    EXPECT_EQ(sounds(), GetParam().sound ? std::vector<std::string>{GetParam().sound} : std::vector<std::string>{});
}

// Spellings that differ only in case are paired with the accepted ones, because zn is compared
// letter by letter.
INSTANTIATE_TEST_SUITE_P(Kinds, PickUps,
                         ::testing::Values(PickUpCase{"COIN", 1, false, true, "coin"},
                                           PickUpCase{"coin", 0, false, false, nullptr},
                                           PickUpCase{"sausage", 0, true, true, "mur"},
                                           PickUpCase{"Sausage", 0, false, false, nullptr},
                                           PickUpCase{"", 0, false, false, nullptr}),
                         [](const auto& info) {
                             // GoogleTest needs test names that are unique, not empty and made of
                             // letters, digits and underscores, hence "Empty" for the blank kind
                             // and "_ignored" for those not taken.
                             std::string n = info.param.zn;
                             return n.empty() ? std::string("Empty") : n + (info.param.taken ? "" : "_ignored");
                         });

TEST_F(HealthTest, PickUpsSpinAndCountWithoutTheirEffects) {
    GameObject* pick = object("Coin", vec3(5, 0.5f, 5));
    auto* up = pick->addComponent<power_up>();
    up->zn = "COIN";
    // The pick-up turns one degree per step, so 90 steps of 0.02 s make a quarter turn in 1.8 s.
    steps(90);
    EXPECT_NEAR(angleBetween(pick->transform().forward(), vec3(0, 0, 1)), 90, 0.01f);
    up->onTriggerEnter(*controller->getComponent<Collider>());
    EXPECT_EQ(result->coin, 1) << "no money_smile set";
}

TEST_F(HealthTest, SpeedPickUpDoublesACharacterForItsSeconds) {
    GameObject* runner = object("Runner", vec3(10, 0, 10));
    runner->setTag("Player");
    auto* body = runner->addComponent<BoxCollider>();
    // This local hides the fixture's member of the same name, which is the on-screen object and
    // not a component.
    auto* controls = runner->addComponent<CharacterControls>();
    controls->move_speed = 4;
    GameObject* notice = make("Notice");
    notice->setActive(false);
    auto* text = notice->addComponent<Text>();
    GameObject* pick = object("Boost", vec3(10, 0, 10));
    pick->addComponent<SphereCollider>()->isTrigger = true;
    pick->addComponent<MeshRenderer>();
    auto* boost = pick->addComponent<Slapa>();
    boost->instruction = text;
    Ref<GameObject> alive = pick;

    // The kitten carries no CharacterControls: nothing happens and the pick-up stays.
    boost->onTriggerEnter(*controller->getComponent<Collider>());
    // A removal would take effect in this step, so the collider found below shows that the kitten
    // did not use up the pick-up.
    steps(1);
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_TRUE(pick->getComponent<Collider>());

    boost->onTriggerEnter(*body);
    EXPECT_EQ(controls->move_speed, 8);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_EQ(text->text, "Speed x2");
    steps(1);
    // The collider and the picture go at once, so the boost cannot be taken twice or seen, while
    // the object itself must live on to count its seconds and put the speed back.
    EXPECT_FALSE(pick->getComponent<Collider>());
    EXPECT_FALSE(pick->getComponent<MeshRenderer>());
    // With the step above this makes 4.92 s, still doubled; the next run reaches 5.12 s. The boost
    // of five seconds ends in between, returns 8 to 4, clears the notice and destroys the pick-up.
    run(4.9, 0.02);
    EXPECT_EQ(controls->move_speed, 8);
    run(0.2, 0.02);
    EXPECT_EQ(controls->move_speed, 4);
    EXPECT_EQ(text->text, "");
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_FALSE(alive);
}

}  // namespace
