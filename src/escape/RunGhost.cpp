/*
 * Records the player's run and replays the kept one through the ghost's PlayerController. start()
 * captures the starting rules and values, then loads the kept recording and replays it once to
 * check its hash. update() records the current frame and advances the ghost as far as the run's
 * time allows. When the run ends, finish() replays the new recording as a check before writing it.
 * Each replay has to begin from restart(), because advance() carries position, speed and schedule
 * from frame to frame.
 */
#include "escape/RunGhost.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/FileWrite.h"
#include "engine/data/PersistentStore.h"
#include "engine/scenario/StateHash.h"
#include "escape/CityGenerator.h"
#include "state/DailyRun.h"
#include "state/PlayOptions.h"
#include "state/StaticValues.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

using namespace engine;

namespace {

// Padded to 16 hex digits, so hashes compare as text: 255 gives 00000000000000ff.
std::string hashText(uint64_t h) { return fmt::format("{:016x}", h); }

// A missing note, or one std::stoi cannot convert, counts as 0.
int noteInt(const InputRecording& r, const char* key) {
    auto it = r.notes.find(key);
    if (it == r.notes.end()) return 0;
    try {
        return std::stoi(it->second);
    } catch (const std::exception&) {
        return 0;
    }
}

std::string note(const InputRecording& r, const char* key) {
    auto it = r.notes.find(key);
    return it == r.notes.end() ? std::string() : it->second;
}

}  // namespace

void RunGhost::awake() {
    Ref<RunGhost> self = this;
    endedListener_ = GameDifficultyAndScore::ended.add([self](GameDifficultyAndScore& ended) {
        RunGhost* me = self.get();
        if (me && me->run.get() == &ended) me->finish();
    });
}

void RunGhost::onDestroy() { GameDifficultyAndScore::ended.remove(endedListener_); }

std::filesystem::path RunGhost::file() const {
    const auto* store = engine().service<PersistentStore>();
    if (!store) return {};
    return store->file().parent_path() / (DailyRun::day.empty() ? kFile : kDailyFile);
}

std::string RunGhost::rules() const {
    // Everything the replay's lanes and the street's layout follow from: a
    // recording made under other rules no longer shows the run it was.
    std::string r;
    if (const PlayerController* p = runner.get())
        r += fmt::format("runner {} {} {} {} {} {};", p->laneDistance, p->forwardSpeed, p->jumpForce, p->gravity,
                         p->laneSwitchSpeed, p->currentLane);
    if (const GameDifficultyAndScore* d = run.get())
        r += fmt::format("speed-up {} {} {} {} {};", d->difficultyIncreaseInterval, d->maxDifficultyInterval,
                         d->intervalIncreaseStep, d->maxPlayerSpeed, d->playerSpeedIncrement);
    if (const CityGenerator* g = run ? run->cityGenerator.get() : nullptr) {
        r += fmt::format("street {} {} {} {} {} {} {};", g->tileLength, g->obstacleSpawnChance, g->carLaneOffset,
                         g->carSpawnChance, g->coinChance, g->tilesAhead, g->maxSpawnedTiles);
        // An empty template still adds "-", so its place in the list counts towards the hash.
        for (const auto* list : {&g->houseTemplates, &g->obstacleTemplates, &g->carTemplates})
            for (const TemplateRef& t : *list) r += (t ? t->name() : std::string("-")) + ",";
    }
    return r;
}

void RunGhost::start() {
    // Taken once, before the speed-up raises forwardSpeed. finish() hashes with this same text;
    // calling rules() again at the end of a run could give another hash, and the recording would
    // be dropped at the next start.
    rules_ = rules();
    frameTimes_.reserve(kReservedFrames);
    events_.reserve(kReservedEvents);
    recording_ = runner && run;
    if (runner) start_ = runner->transform()->position();
    if (runner) startSpeed_ = runner->forwardSpeed;
    if (runner) startLane_ = runner->currentLane;
    if (run) startInterval_ = run->difficultyIncreaseInterval;
    // Hidden first, so the early returns below leave no ghost on the street.
    showGhost(false);
    const std::filesystem::path path = file();
    if (path.empty() || !ghost || !runner) return;
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return;
    bool good = false;
    std::string why = "it no longer replays as it was played (the game has changed since)";
    try {
        InputRecording rec = InputRecording::load(path.string());
        const bool sameDay = note(rec, "ghost-day") == DailyRun::day;
        // Returning here skips the warning and the removal below, and leaves ghostScore at 0, so a
        // score above 0 is enough to replace the file.
        if (!sameDay) return;  // yesterday's daily ghost: today's best run replaces it
        // replayHash() uses rules_ and the start values, so those must be set before this call.
        good = note(rec, "ghost-hash") == hashText(replayHash(rec));
        if (good) {
            ghostScore = noteInt(rec, "ghost-score");
            keptAssist_ = noteInt(rec, "ghost-assist") != 0;
            kept_ = std::move(rec);
        }
    } catch (const std::exception& e) {
        why = std::string("it cannot be read: ") + e.what();
    }
    if (!good) {
        log().warning("[RunGhost] {}: the kept run's ghost is dropped, as {}", path.string(), why);
        std::filesystem::remove(path, missing);
        return;
    }
    restart();
    showGhost(PlayOptions::ghost != 0);
}

void RunGhost::showGhost(bool show) {
    shown = show;
    if (!ghost) return;
    ghost->gameObject()->setActive(show);
    if (show && ghost->anim) ghost->anim->setFloat("forward", 5);
}

// Needs a valid ghost; the callers check it. The runner's other rules are copied as they are now,
// but the speed comes from startSpeed_, since finish() calls this after the runner may have sped
// up.
void RunGhost::restart() {
    PlayerController& g = *ghost;
    if (runner) {
        g.laneDistance = runner->laneDistance;
        g.jumpForce = runner->jumpForce;
        g.gravity = runner->gravity;
        g.laneSwitchSpeed = runner->laneSwitchSpeed;
    }
    g.forwardSpeed = startSpeed_;
    g.runOnGround(start_.y);
    g.restartAt(start_, startLane_);
    input_.reset();
    schedule_ = {};
    schedule_ = {startInterval_, startInterval_, startSpeed_};
    ghostFrame = 0;
    ghostTime_ = 0;
}

void RunGhost::advance(const RecordedFrame& frame, bool assisted) {
    queue_.clear();
    for (const InputEvent& e : frame.events) queue_.push(e);
    input_.beginFrame(queue_);
    // Narrowed to float just as PlayerController::update() does, so the ghost takes the same steps
    // as the recorded runner.
    const float dt = float(frame.dt);
    PlayerController& g = *ghost;
    g.step(input_, dt);
    // The run's speed-up, as GameDifficultyAndScore gives it to the runner.
    if (run && !assisted) {
        // The speed-up follows step(), so a new speed applies from the next frame. With a starting
        // interval of 10, a step of 5 and a maximum of 30, the first speed-up comes after 10
        // seconds and the next 15 seconds later.
        schedule_.timer -= dt;
        if (schedule_.timer <= 0) {
            g.forwardSpeed = std::min(g.forwardSpeed + run->playerSpeedIncrement, run->maxPlayerSpeed);
            schedule_.interval = std::min(schedule_.interval + run->intervalIncreaseStep, run->maxDifficultyInterval);
            schedule_.timer = schedule_.interval;
        }
    }
}

uint64_t RunGhost::replayHash(const InputRecording& rec) {
    Fnv f;
    f.add(rules_);
    f.add(note(rec, "ghost-day"));
    f.add(std::to_string(rec.seed));
    if (!ghost) return f.h;
    restart();
    const bool assisted = noteInt(rec, "ghost-assist") != 0;
    int lane = ghost->currentLane;
    for (size_t i = 0; i < rec.frames.size(); ++i) {
        advance(rec.frames[i], assisted);
        // Only changes of lane are hashed, with their frame: entering lane 2 in frame 120 adds
        // "120:2". Positions and jumps do not enter the hash.
        if (ghost->currentLane != lane) {
            lane = ghost->currentLane;
            f.add(fmt::format("{}:{}", i, lane));
        }
    }
    f.add(fmt::format("end {}", rec.frames.size()));
    // Leaves the ghost at the start, ready for another replay.
    restart();
    return f.h;
}

void RunGhost::update() {
    const double dt = time().deltaTime;
    if (recording_) recordFrame();
    if (!shown || !kept_ || !ghost) return;
    runTime_ += dt;
    const auto& frames = kept_->frames;
    // Frame rates may differ between the runs, so an update can replay several recorded frames or
    // none. A recording made at 60 frames a second and shown at 30 advances about two frames per
    // update.
    while (size_t(ghostFrame) < frames.size() && timeReached(runTime_, ghostTime_ + frames[size_t(ghostFrame)].dt)) {
        advance(frames[size_t(ghostFrame)], keptAssist_);
        ghostTime_ += frames[size_t(ghostFrame)].dt;
        ++ghostFrame;
    }
    // The recorded run ended here: its kitten leaves the street.
    if (size_t(ghostFrame) >= frames.size()) showGhost(false);
}

void RunGhost::recordFrame() {
    // Events are tagged with the index the next stored frame will get. After 100 stored frames
    // that is 100, and it stays 100 while time stands still.
    const Input& in = input();
    // Input the runner did not get (a full-screen advert held it) is not its.
    if (!in.blocked())
        for (const InputEvent& e : in.frameEvents()) events_.emplace_back(uint32_t(frameTimes_.size()), e);
    // A frame that stands still (the pause panel) passes its events on to
    // the next frame that runs: a recording holds running frames only.
    if (time().deltaTime > 0) {
        frameTimes_.push_back(time().deltaTime);
        recordedFrames = int(frameTimes_.size());
    }
}

InputRecording RunGhost::recording() const {
    InputRecording rec;
    rec.scene = scene().name();
    rec.seed = DailyRun::day.empty() ? engine().random().seed() : DailyRun::seedOf(DailyRun::day);
    // Events that came after the last running frame have an index equal to the frame count; the
    // bound check below leaves them out.
    rec.frames.resize(frameTimes_.size());
    for (size_t i = 0; i < frameTimes_.size(); ++i) rec.frames[i].dt = frameTimes_[i];
    for (const auto& [frame, e] : events_)
        if (frame < rec.frames.size()) rec.frames[frame].events.push_back(e);
    rec.notes["ghost-day"] = DailyRun::day;
    rec.notes["ghost-score"] = std::to_string(StaticValues::score);
    rec.notes["ghost-assist"] = PlayOptions::assist ? "1" : "0";
    return rec;
}

void RunGhost::finish() {
    if (!recording_) return;
    // Cleared before anything else, so a second end event does nothing.
    recording_ = false;
    // An equal score keeps the older recording.
    if (StaticValues::score <= ghostScore || frameTimes_.empty()) return;
    const std::filesystem::path path = file();
    if (path.empty() || !ghost) return;
    InputRecording rec = recording();
    // The hash comes from replaying the recording through the ghost's own
    // runner (which then stops showing the older run), and that replay must
    // end in the lane the player's runner ended in.
    showGhost(false);
    const uint64_t hash = replayHash(rec);
    // replayHash() ended with restart(), so this second pass also begins at the start. It is
    // needed because that restart put the ghost back in its starting lane.
    for (const RecordedFrame& f : rec.frames) advance(f, PlayOptions::assist != 0);
    const bool sameLane = ghost->currentLane == runner->currentLane;
    restart();
    if (!sameLane) {
        log().warning("[RunGhost] The run's recording does not replay to the lane the run ended in; it is not kept");
        return;
    }
    rec.notes["ghost-hash"] = hashText(hash);
    std::string why;
    if (!writeFileReplacing(path, rec.text(), why)) {
        log().warning("[RunGhost] {}: the best run's ghost was not written ({})", path.string(), why);
        return;
    }
    // Raised only once the file is written, so a failed write leaves the kept score as it was.
    ghostScore = StaticValues::score;
}
