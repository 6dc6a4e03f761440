// A recorded play replays to the same state hash.

#include "engine/core/Reflect.h"
#include "engine/scenario/InputRecording.h"
#include "engine/scenario/StateHash.h"

#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Walks with the arrow keys, jitters by the random generator, turns on clicks.
class Walker : public Component {
public:
    // Units per second, since update multiplies it by the frame's time. Uneven frame times
    // therefore show up in the position.
    float speed = 2;
    int clicks = 0;
    void update() override {
        vec3 d{0};
        if (input().getKey(Key::Right)) d.x += 1;
        if (input().getKey(Key::Up)) d.z += 1;
        // Drawn in each frame, whether or not there is input, so the generator moves on steadily
        // and two seeds drift apart even under the same keys.
        d.y = random().range(-0.01f, 0.01f);
        // World space keeps the walk on the same axes after a click has turned the object.
        transform()->translate(d * float(time().deltaTime) * speed, Space::World);
        d.x += input().gamepadStick().x;
        if (input().getMouseButtonDown(MouseButton::Left)) {
            ++clicks;
            transform()->rotate({0, 15, 0});
        }
    }
};
// Builds the same one-object scene each time, so two games differ only in their seed and in the
// input they are fed. The type is registered before the component is added.
std::unique_ptr<Engine> freshGame(uint64_t seed) {
    test::registerOnce([] { reflect<Walker>("Walker").field("speed", &Walker::speed).field("clicks", &Walker::clicks); });
    auto e = std::make_unique<Engine>(seed);
    e->log().clearSinks();
    e->activeScene().createObject("kitten")->addComponent<Walker>();
    return e;
}

TEST(ReplayTest, RecordedPlayReplaysToTheSameHash) {
    const auto path = std::filesystem::temp_directory_path() / "kitten-replay-test.rec";
    // Kept outside the block because the live engine and the recorder are gone when the replay
    // starts.
    std::string liveHash;
    {
        auto live = freshGame(42);
        // Lives only inside this block, so the recorder is destroyed before the file is loaded
        // below.
        InputRecorder recorder(path.string(), 42, "test", "en");
        // Uneven frame times, as a real window has them.
        const double dts[] = {0.016, 0.017, 0.0165, 0.05, 0.016};
        for (int i = 0; i < 200; ++i) {
            InputQueue& q = live->pendingInput();
            if (i == 10) q.push(InputEvent::keyDown(Key::Right));
            if (i == 60) q.push(InputEvent::keyDown(Key::Up));
            if (i == 90) q.push(InputEvent::keyUp(Key::Right));
            if (i == 120) q.push(InputEvent::gamepadStick({0.25f, -0.5f}));
            // True for i = 0, 37, 74, 111, 148 and 185, so six clicks, each with press and release
            // in the same frame.
            if (i % 37 == 0) {
                q.push(InputEvent::mouseDown(MouseButton::Left, {100.5f, 200.25f}));
                q.push(InputEvent::mouseUp(MouseButton::Left, {100.5f, 200.25f}));
            }
            const double dt = dts[i % 5];
            // Must come before live->frame: the recorder has to see the queue while it still holds
            // the events meant for this frame.
            recorder.frame(dt, q);
            live->frame(dt);
        }
        liveHash = stateHashText(*live);
    }
    InputRecording rec = InputRecording::load(path.string());
    EXPECT_EQ(rec.seed, 42u);
    EXPECT_EQ(rec.frames.size(), 200u);
    // The seed is taken from the file and not from the constant above, so the replay rests on the
    // recording alone.
    auto again = freshGame(rec.seed);
    replay(*again, rec);
    EXPECT_EQ(stateHashText(*again), liveHash);

    // The same input with another seed has to give another hash; a hash that ignored the state
    // would pass the check before this one.
    auto other = freshGame(43);
    replay(*other, rec);
    EXPECT_NE(stateHashText(*other), liveHash);  // the random state differs
    std::filesystem::remove(path);
}

// Notes the frames in which the window's focus went and came back.
class FocusWatcher : public Component {
public:
    // Holds the frame number with the flag, so comparing two lists also compares when each change
    // was heard.
    std::vector<std::pair<long, bool>> heard;
    void onApplicationPause(bool paused) override { heard.emplace_back(long(time().frameCount), paused); }
};

TEST(ReplayTest, FocusChangesReplayInTheFrameTheyCameIn) {
    const auto path = std::filesystem::temp_directory_path() / "kitten-replay-focus.rec";
    auto play = [](Engine& e, InputRecorder* recorder) {
        for (int i = 0; i < 100; ++i) {
            InputQueue& q = e.pendingInput();
            // The argument arrives as the paused flag: true at step 30 is heard as a pause, false
            // at step 80 as the return.
            if (recorder && i == 30) q.push(InputEvent::focus(true));
            if (recorder && i == 80) q.push(InputEvent::focus(false));
            if (recorder) recorder->frame(1.0 / 60, q);
            e.frame(1.0 / 60);
        }
    };
    std::vector<std::pair<long, bool>> live;
    {
        Engine e(1);
        auto* w = e.activeScene().createObject("watcher")->addComponent<FocusWatcher>();
        InputRecorder recorder(path.string(), 1, "test", "en");
        play(e, &recorder);
        // Copied out because the watcher goes away with its engine at the end of the block.
        live = w->heard;
    }
    // Guards the indexing below, and keeps two empty lists from passing as equal at the end.
    ASSERT_EQ(live.size(), 2u);
    EXPECT_TRUE(live[0].second);
    EXPECT_FALSE(live[1].second);
    Engine again(1);
    auto* w = again.activeScene().createObject("watcher")->addComponent<FocusWatcher>();
    replay(again, InputRecording::load(path.string()));
    EXPECT_EQ(w->heard, live);
    std::filesystem::remove(path);
}

TEST(ReplayTest, DamagedRecordingsNameTheLine) {
    const auto path = std::filesystem::temp_directory_path() / "kitten-bad.rec";
    // The number cases fail for different reasons: 3e9 is whole but above the largest 32-bit int,
    // 2147483647; 1.5 is small enough but not whole; 1e300 is beyond the largest float, about
    // 3.4e38.
    const std::pair<const char*, const char*> cases[] = {
        {"", "the recording is empty"},
        {"{\"dt\": 0.1, \"events\": []}\n", ":1: not a kitten recording"},
        {"{\"kitten-recording\":1}\n{\"dt\": -1, \"events\": []}\n", ":2: frame time out of range"},
        {"{\"kitten-recording\":1}\n{\"dt\": 0.1, \"events\": [{\"t\":\"keydown\",\"key\":\"Hyper\"}]}\n", ":2: unknown key"},
        {"{\"kitten-recording\":1}\n{\"dt\": 0.1, \"events\": [{\"t\":\"mousedown\",\"button\":7,\"x\":1,\"y\":1}]}\n",
         ":2: mouse button out of range"},
        {"{\"kitten-recording\":1}\nnot json\n", ":2: "},
        // Numbers too large for the int or float that holds them.
        {"{\"kitten-recording\":1}\n{\"dt\": 0.1, \"events\": [{\"t\":\"mousedown\",\"button\":3e9,\"x\":1,\"y\":1}]}\n",
         ":2: \"button\" is not a whole number in range"},
        {"{\"kitten-recording\":1}\n{\"dt\": 0.1, \"events\": [{\"t\":\"touchdown\",\"id\":1e300,\"x\":1,\"y\":1}]}\n",
         ":2: \"id\" is not a whole number in range"},
        {"{\"kitten-recording\":1}\n{\"dt\": 0.1, \"events\": [{\"t\":\"touchmove\",\"id\":1.5,\"x\":1,\"y\":1}]}\n",
         ":2: \"id\" is not a whole number in range"},
        {"{\"kitten-recording\":1}\n{\"dt\": 0.1, \"events\": [{\"t\":\"mousemove\",\"x\":1e300,\"y\":1}]}\n",
         ":2: \"x\" out of range"},
        {"{\"kitten-recording\":1}\n{\"dt\": 0.1, \"events\": [{\"t\":\"stick\",\"id\":0,\"x\":0,\"y\":\"up\"}]}\n",
         ":2: \"y\" is not a number"},
    };
    for (auto [text, message] : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // load opens it. Opening it again replaces the text of the case before.
        std::ofstream(path) << text;
        try {
            InputRecording::load(path.string());
            ADD_FAILURE() << "no error for " << text;
        } catch (const std::runtime_error& e) {
            // Looks for a part of the message, since the expected texts leave out what stands
            // before the line number.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove(path);
}

TEST(ReplayTest, ARecordingWithNotesReadsBackAsItWasWritten) {
    InputRecording rec;
    rec.seed = 42;
    rec.scene = "escape";
    rec.notes = {{"ghost-score", "3951"}, {"ghost-day", ""}};
    // Covers a frame with two events, whose order must survive, one with a touch, and one with no
    // events, which must still count as a frame.
    rec.frames = {{1.0 / 60, {InputEvent::keyDown(Key::Left), InputEvent::keyUp(Key::Left)}},
                  {1.0 / 30, {InputEvent::touch(InputEvent::Type::TouchDown, 3, {12.5f, 40.25f})}},
                  {0.1, {}}};
    std::istringstream in(rec.text());
    const InputRecording back = InputRecording::read(in, "notes.rec");
    EXPECT_EQ(back.seed, 42u);
    EXPECT_EQ(back.scene, "escape");
    EXPECT_EQ(back.notes, rec.notes);
    ASSERT_EQ(back.frames.size(), 3u);
    EXPECT_EQ(back.frames[0].dt, 1.0 / 60) << "frame times come back to the last bit";
    ASSERT_EQ(back.frames[0].events.size(), 2u);
    EXPECT_EQ(back.frames[0].events[1].type, InputEvent::Type::KeyUp);
    EXPECT_EQ(back.frames[0].events[1].key, Key::Left);
    ASSERT_EQ(back.frames[1].events.size(), 1u);
    EXPECT_EQ(back.frames[1].events[0].touchId, 3);
    // Both coordinates are sums of powers of two and so exact in a float, which allows a plain
    // equality check.
    EXPECT_EQ(back.frames[1].events[0].position, glm::vec2(12.5f, 40.25f));
    EXPECT_TRUE(back.frames[2].events.empty());
    // Writing the copy again catches what the checks above don't compare one by one, such as the
    // type of the touch event.
    EXPECT_EQ(back.text(), rec.text());
}

}  // namespace
