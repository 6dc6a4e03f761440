// The gift box: it opens on a random tap between 5 and 10, draws a reward by
// weight (smallest chances first), squeezes on each tap, and its prize is
// paid in coins and saved at once.

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/BoxCollider2D.h"
#include "menu/GiftController.h"
#include "menu/GiftPrize.h"
#include "support/SavedGame.h"
#include "support/TestEngine.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::vec3;

// Each test makes gift boxes with box(), taps them or calls the draw directly, and reads the
// results from drawn, which the reward event fills, or from the log.
class GiftBoxTest : public test::EngineTest {
protected:
    // A reward is given as name, coins and chance. The rewards are set before the first frame, and
    // without a collider the box is built to show the missing-collider warning. The listener adds
    // the name of each reward drawn to one list shared by the boxes of a test.
    GiftController* box(std::vector<Reward> rewards, bool collider = true) {
        auto* go = make("GiftBox");
        if (collider) go->addComponent<engine::BoxCollider2D>();
        auto* gift = go->addComponent<GiftController>();
        gift->rewards = std::move(rewards);
        gift->onRewardSelected.addListener([this](Reward r) { drawn.push_back(r.rewardName); });
        return gift;
    }
    // What the engine's generator gives next for a draw in [0, total].
    float nextDraw(uint64_t seed, float total) {
        engine::Random probe(seed);
        return probe.range(0.0f, total);
    }
    bool logged(engine::LogLevel level, const std::string& text) const {
        for (const auto& e : logs->entries())
            if (e.level == level && e.message == text) return true;
        return false;
    }
    std::vector<std::string> drawn;
};

TEST_F(GiftBoxTest, OpensOnTheFifthToTenthTapAndIgnoresTapsAfter) {
    std::vector<int> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine->random().setSeed(seed);
        auto* gift = box({{"coins", 10, 100}});
        frames(1);
        int taps = 0;
        // The limit of 20 ends the loop if a box never opens, so the test fails on the count
        // instead of hanging.
        while (!gift->isOpened && taps < 20) {
            gift->onTap();
            ++taps;
        }
        EXPECT_GE(taps, 5);
        EXPECT_LE(taps, 10);
        EXPECT_EQ(taps, gift->targetClicks);
        seen.push_back(taps);
        gift->onTap();
        gift->onTap();
        EXPECT_EQ(gift->currentClicks, taps) << "an open box counts no more taps";
        // Names pile up over all the boxes, so one reward per box means as many names as boxes so
        // far, even after the two extra taps.
        EXPECT_EQ(drawn.size(), seen.size()) << "one reward per box";
        engine->destroy(gift->gameObject());
    }
    // Over 40 boxes both 5 and 10 must turn up, which shows that both ends of the range can be
    // drawn.
    EXPECT_NE(std::find(seen.begin(), seen.end(), 5), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), 10), seen.end());
}

TEST_F(GiftBoxTest, TheDrawWalksTheRewardsFromTheSmallestChanceUp) {
    struct Case {
        std::vector<Reward> rewards;
        // Gives the expected name for a draw r. With chances 10, 30 and 60 the bands end at 10, 40
        // and 100, so r = 35 passes A and falls to B.
        std::string (*expect)(float r);
    };
    const Case cases[] = {
        // A 10, B 30, C 60, listed in that order.
        {{{"A", 0, 10}, {"B", 0, 30}, {"C", 0, 60}},
         [](float r) { return std::string(r <= 10 ? "A" : r <= 40 ? "B" : "C"); }},
        // Listed in another order: the chances, not the list, set the bands.
        {{{"C", 0, 60}, {"A", 0, 10}, {"B", 0, 30}},
         [](float r) { return std::string(r <= 10 ? "A" : r <= 40 ? "B" : "C"); }},
        // Equal chances: the first listed takes the lower half.
        {{{"first", 0, 50}, {"second", 0, 50}}, [](float r) { return std::string(r <= 50 ? "first" : "second"); }},
        // Chance 0 sorts first and wins only a draw of exactly 0.
        {{{"big", 0, 100}, {"never", 0, 0}}, [](float r) { return std::string(r <= 0 ? "never" : "big"); }},
    };
    for (const auto& c : cases) {
        auto* gift = box(c.rewards);
        frames(1);
        for (uint64_t seed = 1; seed <= 60; ++seed) {
            const float r = nextDraw(seed, gift->totalChance);
            // Sets the box's own generator to the seed just used for r, so the draw inside
            // SelectRewardWithChance is that same r.
            gift->draws.setSeed(seed);
            gift->SelectRewardWithChance();
            ASSERT_TRUE(gift->selectedReward);
            EXPECT_EQ(gift->selectedReward->rewardName, c.expect(r)) << "r = " << r;
        }
        engine->destroy(gift->gameObject());
        frames(1);
    }
}

TEST_F(GiftBoxTest, OneTapOpensABoxOfOneTapAndEachTapSqueezesIt) {
    auto* gift = box({{"coins", 5, 1}});
    // Equal limits leave 1 as the only possible target. They are set before the first frame, and
    // so is the scale of 2, which the box then remembers as its resting size.
    gift->minClicks = gift->maxClicks = 1;
    gift->transform()->setLocalScale(vec3(2));
    frames(1);
    EXPECT_EQ(gift->originalScale, vec3(2));
    gift->onTap();
    EXPECT_TRUE(gift->isOpened);
    EXPECT_EQ(drawn, std::vector<std::string>{"coins"});
    // 90% of 2 is 1.8. At 0.05 s the box is on its way back, and by 0.15 s it must be at exactly 2
    // again.
    EXPECT_EQ(gift->transform()->localScale(), vec3(1.8f)) << "squeezed to 90% at once";
    run(0.05);
    EXPECT_GT(gift->transform()->localScale().x, 1.8f);
    EXPECT_LT(gift->transform()->localScale().x, 2.0f);
    run(0.1);
    EXPECT_EQ(gift->transform()->localScale(), vec3(2)) << "back at rest";
}

TEST_F(GiftBoxTest, FaultsAreLoggedAndTheBoxGoesOn) {
    // A box with no rewards and no collider meets several faults at once: its total chance is 0,
    // it cannot be tapped, and no animator is assigned.
    auto* empty = box({}, false);
    frames(1);
    EXPECT_TRUE(logged(engine::LogLevel::Error, "Total drop chance must be greater than zero!"));
    EXPECT_TRUE(logged(engine::LogLevel::Warning,
                       "GiftController: the 2D collider is missing on \"GiftBox\", so it cannot be tapped"));
    EXPECT_TRUE(logged(engine::LogLevel::Warning, "GiftController: the animation controller (giftAnimator) is not assigned"));
    empty->OpenGift();
    EXPECT_TRUE(logged(engine::LogLevel::Error, "No rewards assigned!"));
    EXPECT_EQ(drawn, std::vector<std::string>{""}) << "the event still fires, with nothing drawn";

    // With both chances 0 the draw is always 0, and the first reward listed wins it whatever the
    // seed.
    auto* zeros = box({{"first", 1, 0}, {"second", 2, 0}});
    frames(1);
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        zeros->draws.setSeed(seed);
        zeros->SelectRewardWithChance();
        EXPECT_EQ(zeros->selectedReward->rewardName, "first");
    }
}

TEST_F(GiftBoxTest, TheDistributionTestCountsAThousandDraws) {
    auto* gift = box({{"A", 0, 10}, {"C", 0, 90}});
    frames(1);
    // Drops the messages logged while the box was set up, so that only the result lines remain to
    // be counted.
    logs->clear();
    gift->TestRewardDistribution();
    int total = 0;
    for (const auto& e : logs->entries()) {
        // Each line must have the form "name: count". The counts are added up, and the two rewards
        // together must make 1000 in exactly two lines.
        const auto colon = e.message.find(": ");
        ASSERT_NE(colon, std::string::npos) << e.message;
        total += std::stoi(e.message.substr(colon + 2));
    }
    EXPECT_EQ(total, 1000);
    EXPECT_EQ(logs->entries().size(), 2u);
}

TEST_F(GiftBoxTest, TheBoxDrawsFromAGeneratorOfItsOwn) {
    engine->random().setSeed(99);
    // A twin of the engine's generator with the same seed. If the box took even one number from
    // the engine, the two would no longer give the same next value.
    engine::Random untouched(99);
    auto* gift = box({{"A", 0, 10}, {"B", 0, 90}});
    frames(1);
    while (!gift->isOpened) gift->onTap();
    gift->TestRewardDistribution();
    EXPECT_EQ(engine->random().next(), untouched.next()) << "the game's own sequence is where it was";
}

TEST_F(GiftBoxTest, ThePrizeIsPaidInCoinsAndSavedAtOnce) {
    // The save is opened before LoadData and before the payment, so both work on this store.
    test::SavedGame saved(engine->log(), "kitten-gift");
    StaticValues::LoadData();
    auto* prize = make("Prize")->addComponent<GiftPrize>();
    prize->window = make("Window");
    prize->window->setActive(false);
    prize->text = prize->window->addComponent<engine::Text>();
    StaticValues::coins = 7;
    // The second value is the amount: 7 + 25 = 32. The third is the chance and plays no part in
    // paying.
    prize->pay({"coins25", 25, 30});
    EXPECT_EQ(StaticValues::coins, 32);
    EXPECT_EQ(prize->text->text, "+25");
    EXPECT_TRUE(prize->window->activeSelf());
    saved.reopen();
    // Set to 0 so that the 32 read below can only have come from the reopened save.
    StaticValues::coins = 0;
    StaticValues::LoadData();
    EXPECT_EQ(StaticValues::coins, 32);
}

}  // namespace
