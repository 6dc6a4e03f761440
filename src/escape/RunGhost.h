#pragma once
// RunGhost: the ghost of the best escape run. Every run is recorded as it is
// played, in the game's recording format (each frame's time and input
// events); when the run ends with a better score than the kept one, the
// recording replaces it in the data folder next to the saved game, written
// whole or not at all: ghost.rec for the ordinary run, ghost-daily.rec for
// the best daily run of its day.
//
// The next run replays the kept recording through a second runner: the
// ghost, a see-through kitten without collider or controller that runs on a
// flat ground in its own lanes, meets nothing and cannot be hit. Its speed-up
// follows the run's own rules (held at the start speed when the recorded run
// was played with assist). PlayOptions.ghost switches the ghost off; the
// runs are still recorded.
//
// A recording keeps a state hash of its replay: the runner's rules and the
// street's, and the lanes the replay takes frame by frame. A recording that
// no longer replays to that hash (an update changed the runner, the street
// or how input is read) is dropped with one warning, never shown wrong.
//
// The recording needs no heap in the frame loop: its buffers are sized
// before the run for kReservedFrames frames and kReservedEvents events, and
// the replay feeds a queue and an input of its own that keep their storage.

#include "engine/core/Input.h"
#include "engine/core/Reflect.h"
#include "engine/scenario/InputRecording.h"
#include "escape/GameDifficultyAndScore.h"
#include "escape/PlayerController.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class RunGhost : public engine::Component {
public:
    engine::Ref<PlayerController> runner;         // the player's runner, whose run is recorded
    engine::Ref<PlayerController> ghost;          // the ghost's runner; the component stays disabled
    engine::Ref<GameDifficultyAndScore> run;      // the run's bookkeeping: its speed-up rules, its end
    bool shown = false;                           // a recorded run replays beside the player
    int ghostFrame = 0;                           // frames of the recording replayed so far
    int ghostScore = 0;                           // the score of the kept run (0: none kept)
    int recordedFrames = 0;                       // frames of this run recorded so far

    static constexpr const char* kFile = "ghost.rec";
    static constexpr const char* kDailyFile = "ghost-daily.rec";
    static constexpr size_t kReservedFrames = size_t(60) * 60 * 20;  // twenty minutes at 60 frames a second
    static constexpr size_t kReservedEvents = 8192;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // The state hash of a recording's replay with the rules of this scene.
    uint64_t replayHash(const engine::InputRecording& recording);
    // The recording of this run so far, with its header.
    engine::InputRecording recording() const;
    // The file of the kept ghost for this run's kind; empty without a store.
    std::filesystem::path file() const;

private:
    struct Schedule {
        float timer = 0, interval = 0, speed = 0;
    };
    void restart();
    void advance(const engine::RecordedFrame& frame, bool assisted);
    void recordFrame();
    void finish();
    // The runner's and the street's rules, as text.
    std::string rules() const;
    void showGhost(bool show);

    std::string rules_;                           // rules() as the run starts, before any speed-up
    std::optional<engine::InputRecording> kept_;  // the recording the ghost replays
    bool keptAssist_ = false;
    engine::InputQueue queue_;                    // one replayed frame's events
    engine::Input input_;                         // the ghost's own input
    Schedule schedule_;
    // The run as it starts, before any speed-up: where the replay starts over.
    engine::vec3 start_{0};
    float startSpeed_ = 0;
    int startLane_ = 1;
    float startInterval_ = 0;
    double runTime_ = 0, ghostTime_ = 0;          // game time of the run, and of the replay
    std::vector<double> frameTimes_;              // this run's frames
    std::vector<std::pair<uint32_t, engine::InputEvent>> events_;  // (frame, event) of this run
    bool recording_ = false;
    uint32_t endedListener_ = 0;                  // place in GameDifficultyAndScore::ended
};

template <>
inline void engine::registerType<RunGhost>() {
    engine::reflect<RunGhost>("RunGhost")
        .field("runner", &RunGhost::runner)
        .field("ghost", &RunGhost::ghost)
        .field("run", &RunGhost::run)
        .field("shown", &RunGhost::shown)
        .field("ghostFrame", &RunGhost::ghostFrame)
        .field("ghostScore", &RunGhost::ghostScore)
        .field("recordedFrames", &RunGhost::recordedFrames);
}
