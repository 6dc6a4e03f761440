// The run's bookkeeping: points per tick, the shown score and the record,
// the difficulty steps, and labels that freeze when the runner dies.

#include "EscapeFixture.h"
#include "escape/GameDifficultyAndScore.h"
#include "i18n/lang_static.h"
#include "support/SavedGame.h"

using namespace engine;

namespace {

// Drives the score with frames of chosen length while the runner's controller is disabled, so
// distance changes only where a test moves the runner. Two numbers are followed: the real score in
// StaticValues, which grows by ticks of 0.1 s, and the displayed score, which catches up by one
// point a frame from scoreBuffer and raises the record once it passes it.
class ScoreTest : public test::EscapeTest {
protected:
    ScoreTest() { lang_static::en(); }
    void SetUp() override {
        pc = runner();
        pc->setEnabled(false);  // the runner stands where the case puts it
        score = make("Score")->addComponent<GameDifficultyAndScore>();
        score->playerController = pc;
        score->scoreText = make("ScoreLabel")->addComponent<Text>();
        score->highScoreText = make("RecordLabel")->addComponent<Text>();
        // A frame of no length lets the components start, and the start position be taken, before
        // a test moves the runner or any time counts.
        frames(1, 0);
    }
    PlayerController* pc = nullptr;
    GameDifficultyAndScore* score = nullptr;
};

struct TickCase {
    const char* name;
    float speed;
    float past;  // metres past the start
    int points;
};

class Ticks : public ScoreTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(Ticks, PointsOfOneTick) {
    pc->forwardSpeed = GetParam().speed;
    pc->transform()->setPosition(pc->transform()->position() + vec3(0, 0, GetParam().past));
    frames(1, 0.1);
    EXPECT_EQ(StaticValues::score, GetParam().points);
    EXPECT_EQ(score->displayedScore, 1);
}

// Speed 10 gives 7.5 + 5, cut to 12; the 4 m are too few to add a point. At speed 4 the speed part
// stops at zero, which leaves 5.
INSTANTIATE_TEST_SUITE_P(Score, Ticks,
                         ::testing::Values(TickCase{"Speed10FourPast", 10, 4, 12},
                                           TickCase{"Speed4NoNegativeSpeedTerm", 4, 0, 5},
                                           TickCase{"Speed20FarAhead", 20, 1000, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoreTest, AQuarterSecondFrameScoresOneTickAndKeepsTheRest) {
    // One frame scores at most one tick: 0.25 - 0.1 leaves 0.15 for later frames, although that is
    // more than another tick.
    frames(1, 0.25);
    EXPECT_EQ(StaticValues::score, 12 - 0);  // speed 10 at the start: 7.5 + 5
    EXPECT_NEAR(score->scoreTimer, 0.15f, 1e-5);
}

TEST_F(ScoreTest, TheRecordIsKeptOrRaisedWithTheShownScore) {
    StaticValues::highScore = 1000;
    score->displayedScore = 890;
    score->scoreBuffer = 10;
    frames(10, 0.01);
    EXPECT_EQ(score->displayedScore, 900);
    EXPECT_EQ(StaticValues::highScore, 1000) << "a run below the record leaves it";
    // More than the next 101 frames can use up, so the shown score climbs from 900 to 1001 without
    // a pause.
    score->scoreBuffer = 200;
    frames(101, 0.01);
    EXPECT_EQ(score->displayedScore, 1001);
    EXPECT_EQ(StaticValues::highScore, 1001);
    frames(1, 0.01);
    EXPECT_EQ(StaticValues::highScore, 1002) << "one point per frame with the shown score";
    EXPECT_EQ(score->highScoreText->text, "Your record: 1002");
    EXPECT_EQ(score->scoreText->text, "Score: 1002");
}

TEST_F(ScoreTest, LabelsFreezeWhenTheRunnerDies) {
    frames(20, 0.1);
    const std::string shown = score->scoreText->text;
    const int real = StaticValues::score;
    hp->hp = 0;
    // This call runs the death handling that stops the score.
    hp->carDamage(1);
    EXPECT_FALSE(score->alive);
    frames(20, 0.1);
    EXPECT_EQ(score->scoreText->text, shown);
    EXPECT_EQ(StaticValues::score, real);
}

TEST_F(ScoreTest, TheRecordIsOnDiskWhenTheRunnerDiesEvenIfTheGameClosesOnTheResultScreen) {
    test::SavedGame saved(engine->log(), "kitten-escape-record");
    StaticValues::highScore = 10;
    frames(30, 0.1);
    ASSERT_GT(StaticValues::highScore, 10);
    const int record = StaticValues::highScore;
    hp->hp = 0;
    hp->carDamage(1);
    saved.reopen();  // closed on the result screen, before any button saved
    // Cleared in memory, so the value checked below has to come from disk.
    StaticValues::highScore = 0;
    StaticValues::LoadData();
    EXPECT_EQ(StaticValues::highScore, record);
}

TEST_F(ScoreTest, DifficultyStepsComeLaterEachTimeAndStopAtTheirLimits) {
    CityGenerator* g = generator(pc->transform());
    g->carTemplates.clear();  // nothing hits the standing runner
    g->obstacleTemplates.clear();
    score->cityGenerator = g;
    std::vector<float> at;
    float speed = pc->forwardSpeed;
    double t = 0;
    // 400 simulated seconds. Intervals growing by one second from 5 to 20 add up to 200, so the
    // limits are reached well before the end.
    for (int i = 0; i < 60 * 400; ++i) {
        frames(1, 1.0 / 60);
        t += 1.0 / 60;
        // Steps are noticed by the change in speed, so none are listed once the speed stays at its
        // limit.
        if (pc->forwardSpeed != speed) {
            at.push_back(float(t));
            speed = pc->forwardSpeed;
        }
    }
    ASSERT_GE(at.size(), 4u);
    // Intervals of 5, 6, 7 and 8 s add up to 5, 11, 18 and 26. A step falls on a whole frame, so
    // small delays add up and the tolerance grows.
    EXPECT_NEAR(at[0], 5, 0.02f);
    EXPECT_NEAR(at[1], 11, 0.03f);
    EXPECT_NEAR(at[2], 18, 0.05f);
    EXPECT_NEAR(at[3], 26, 0.07f);
    EXPECT_FLOAT_EQ(pc->forwardSpeed, 20);
    EXPECT_FLOAT_EQ(g->carMaxSpeed, 15);
    EXPECT_FLOAT_EQ(g->carSpawnChance, 0.5f);
    EXPECT_FLOAT_EQ(g->coinChance, 0.8f);
    EXPECT_FLOAT_EQ(score->difficultyIncreaseInterval, 20);
}

}  // namespace
