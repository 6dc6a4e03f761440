/*
 * Turns the runner's speed and distance into points, raises the record and makes the run harder
 * over time. update works in a fixed order: difficulty, scoring tick, one point moved from
 * scoreBuffer to displayedScore, then the labels. runEnded clears alive, which stops update, and
 * then saves and submits the run.
 */
#include "escape/GameDifficultyAndScore.h"

#include "engine/core/Engine.h"
#include "escape/CityGenerator.h"
#include "escape/LocalLeaderboard.h"
#include "escape/PlayerController.h"
#include "i18n/lang_static.h"
#include "state/DailyRun.h"
#include "state/SaveS.h"
#include "state/PlayOptions.h"
#include "state/StaticValues.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using namespace engine;

void GameDifficultyAndScore::start() {
    instace = this;
    scoreTimer = 0;
    StaticValues::score = 0;
    difficultyTimer = difficultyIncreaseInterval;
    startZ = playerController ? playerController->transform()->position().z : 0;
    displayedScore = 0;
    scoreBuffer = 0;
}

// Returns a reference, so update raises whichever record applies by assigning to it.
int& GameDifficultyAndScore::record() {
    if (DailyRun::day.empty()) return StaticValues::highScore;
    // A new day's daily run starts its record from nothing.
    if (PlayOptions::dailyDay != DailyRun::day) DailyRun::offer(DailyRun::day, 0);
    return PlayOptions::dailyRecord;
}

void GameDifficultyAndScore::update() {
    if (!alive) return;
    const float dt = float(time().deltaTime);
    if (playerController && playerController->lives > 0) {
        difficultyTimer -= dt;
        // Assist mode holds the run at its start speed.
        if (difficultyTimer <= 0 && !PlayOptions::assist) {
            IncreaseDifficulty();
            difficultyTimer = difficultyIncreaseInterval;
        }
        scoreTimer += dt;
        if (scoreTimer >= kTick) {
            const float speed = playerController->forwardSpeed;
            const float z = playerController->transform()->position().z;
            // At speed 10 and 200 metres with the default factors: 7.5 + 5 + 1 = 13.5, so 13
            // points. Speeds below 5 take nothing away.
            const int points = int(std::floor(std::max(0.0f, (speed - 5) * speedMultiplier) + basePointsPerSecond +
                                              (z - startZ) * distanceMultiplier * 0.01f));
            StaticValues::score += points;
            scoreBuffer += points;
            // Subtracting keeps the time left over; after a long frame the surplus is scored in
            // the following frames, one tick each.
            scoreTimer -= kTick;
        }
        if (scoreBuffer > 0) {
            displayedScore += 1;
            if (displayedScore > record()) record() = displayedScore;
            scoreBuffer -= 1;
        }
    }
    UpdateUI();
}

// Each value moves one step and stops at its limit.
void GameDifficultyAndScore::IncreaseDifficulty() {
    if (CityGenerator* g = cityGenerator.get()) {
        g->carMinSpeed = std::min(g->carMinSpeed + carSpeedIncrement, maxCarSpeed);
        g->carMaxSpeed = std::min(g->carMaxSpeed + carSpeedIncrement, maxCarSpeed);
        g->carSpawnChance = std::max(g->carSpawnChance - carSpawnDecrease, minCarSpawnInterval);
        g->coinChance = std::min(g->coinChance + coinChanceIncrement, maxCoinChance);
    }
    if (PlayerController* p = playerController.get())
        p->forwardSpeed = std::min(p->forwardSpeed + playerSpeedIncrement, maxPlayerSpeed);
    // update reloads its timer from this afterwards, so with the defaults the first wait is 5
    // seconds and the next 6.
    difficultyIncreaseInterval = std::min(difficultyIncreaseInterval + intervalIncreaseStep, maxDifficultyInterval);
}

void GameDifficultyAndScore::UpdateUI() {
    if (scoreText) show(*scoreText, lang_static::score, displayedScore);
    if (highScoreText) show(*highScoreText, lang_static::rekord, record());
}

void GameDifficultyAndScore::show(Text& label, const std::string& prefix, int value) {
    // Written in place: the label's text keeps its storage from frame to frame.
    char buffer[128];
    const auto end = fmt::format_to_n(buffer, sizeof buffer, "{}{}", prefix, value);
    // end.size is the full untruncated length, so it is capped to what the buffer holds.
    const std::string_view shown(buffer, std::min(end.size, sizeof buffer));
    if (label.text != shown) label.text.assign(shown);
}

void GameDifficultyAndScore::runEnded() {
    if (!alive) return;
    // Cleared first, so a repeated call cannot submit the run twice.
    alive = false;
    SaveS::Save();
    if (!DailyRun::day.empty()) PlayOptions::save();
    // Submits the full score, including points not yet counted up on screen.
    LocalLeaderboard::submitRun(engine(), StaticValues::score, DailyRun::day);
    ended(*this);
}
