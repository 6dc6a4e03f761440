#pragma once
// GameDifficultyAndScore: the escape run's bookkeeping. Ten times a second
// it scores the run from the runner's speed and distance; the score on
// screen counts up towards it one point per frame and the record follows
// the score on screen. Every few seconds (a little longer each time) the
// run gets harder: a faster runner, faster cars, shorter waits between
// cars, more coins. When the runner dies the bookkeeping stops for good,
// the labels keep their last texts, the game is saved (so the record
// survives the game being closed on the result screen) and the run goes to
// the local leaderboard.
//
// A daily run (DailyRun::day set) raises the daily record of its day
// instead of the escape run's record, and goes to the leaderboard's rows of
// its day. In assist mode (PlayOptions.assist) the run never gets harder:
// runner, cars and coins stay as they started.

#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/ui/Text.h"
#include "escape/CityGenerator.h"
#include "escape/PlayerController.h"

class GameDifficultyAndScore : public engine::Component {
public:
    engine::Ref<PlayerController> playerController;
    engine::Ref<CityGenerator> cityGenerator;
    engine::Ref<engine::Text> scoreText;       // may be empty
    engine::Ref<engine::Text> highScoreText;   // may be empty
    float difficultyIncreaseInterval = 5;      // seconds to the next increase; grows
    float maxDifficultyInterval = 20;
    float intervalIncreaseStep = 1;
    float minCarSpawnInterval = 0.5f;
    float carSpawnDecrease = 0.2f;
    float maxCarSpeed = 15;
    float carSpeedIncrement = 0.5f;
    float maxPlayerSpeed = 20;
    float playerSpeedIncrement = 0.5f;
    float maxCoinChance = 0.8f;
    float coinChanceIncrement = 0.05f;
    float basePointsPerSecond = 5;             // added at every tick
    float speedMultiplier = 1.5f;              // points per tick per m/s above 5
    float distanceMultiplier = 0.5f;
    float difficultyTimer = 0;                 // seconds to the next increase
    float scoreTimer = 0;                      // time gathered towards the next 0.1 s tick
    float startZ = 0;                          // the runner's z at the start
    int displayedScore = 0;
    int scoreBuffer = 0;                       // points earned, not yet shown
    static inline engine::Ref<GameDifficultyAndScore> instace;  // this run's bookkeeper
    bool alive = true;                         // false once the runner died

    // Seconds of one scoring tick.
    static constexpr float kTick = 0.1f;

    void start() override;
    void update() override;

    void IncreaseDifficulty();
    void UpdateUI();
    // The runner died: stops the bookkeeping, saves the game, records the run.
    void runEnded();
    // The record this run raises: the daily record in a daily run, else the
    // escape run's record.
    static int& record();

    // A run has ended, after it was saved and recorded.
    static inline engine::Event<GameDifficultyAndScore&> ended;

private:
    void show(engine::Text& label, const std::string& prefix, int value);
};

template <>
inline void engine::registerType<GameDifficultyAndScore>() {
    engine::reflect<GameDifficultyAndScore>("GameDifficultyAndScore")
        .field("playerController", &GameDifficultyAndScore::playerController)
        .field("cityGenerator", &GameDifficultyAndScore::cityGenerator)
        .field("scoreText", &GameDifficultyAndScore::scoreText)
        .field("highScoreText", &GameDifficultyAndScore::highScoreText)
        .field("difficultyIncreaseInterval", &GameDifficultyAndScore::difficultyIncreaseInterval)
        .field("maxDifficultyInterval", &GameDifficultyAndScore::maxDifficultyInterval)
        .field("intervalIncreaseStep", &GameDifficultyAndScore::intervalIncreaseStep)
        .field("minCarSpawnInterval", &GameDifficultyAndScore::minCarSpawnInterval)
        .field("carSpawnDecrease", &GameDifficultyAndScore::carSpawnDecrease)
        .field("maxCarSpeed", &GameDifficultyAndScore::maxCarSpeed)
        .field("carSpeedIncrement", &GameDifficultyAndScore::carSpeedIncrement)
        .field("maxPlayerSpeed", &GameDifficultyAndScore::maxPlayerSpeed)
        .field("playerSpeedIncrement", &GameDifficultyAndScore::playerSpeedIncrement)
        .field("maxCoinChance", &GameDifficultyAndScore::maxCoinChance)
        .field("coinChanceIncrement", &GameDifficultyAndScore::coinChanceIncrement)
        .field("basePointsPerSecond", &GameDifficultyAndScore::basePointsPerSecond)
        .field("speedMultiplier", &GameDifficultyAndScore::speedMultiplier)
        .field("distanceMultiplier", &GameDifficultyAndScore::distanceMultiplier)
        .field("difficultyTimer", &GameDifficultyAndScore::difficultyTimer)
        .field("scoreTimer", &GameDifficultyAndScore::scoreTimer)
        .field("startZ", &GameDifficultyAndScore::startZ)
        .field("displayedScore", &GameDifficultyAndScore::displayedScore)
        .field("scoreBuffer", &GameDifficultyAndScore::scoreBuffer)
        .field("alive", &GameDifficultyAndScore::alive)
        .method("IncreaseDifficulty", &GameDifficultyAndScore::IncreaseDifficulty);
    engine::Statics::add("GameDifficultyAndScore", [] {
        GameDifficultyAndScore::instace = nullptr;
        GameDifficultyAndScore::ended.clear();
    });
}

