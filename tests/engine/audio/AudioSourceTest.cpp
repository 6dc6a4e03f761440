// Audio sources on the audio system: play, pause, resume and stop, play
// positions in real time, what reaches the backend, and clips in files.

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneAsset.h"
#include "engine/data/SceneReader.h"
#include "support/TestEngine.h"
#include "engine/data/FieldJson.h"

#include <cmath>

using namespace engine;

namespace {

// Drives audio sources through a real AudioSystem whose backend only records, so no sound device
// is needed. A test changes a source, runs frames of a known length, then checks the source's own
// state and the voices the system handed to the backend in the last frame. Times are therefore
// exact sums: at 1/60 s a frame, 30 frames move a source on by 0.5 s. The later tests read clips
// by asset key from records and scene files, with small resolvers that know a single key.
constexpr double kFrame = 1.0 / 60;

// At the default rate of 1000 a sample frame lasts a millisecond, so a voice position is the time
// in seconds times 1000, and a 2 s clip has 2000 samples. The name matters as well: tests use it
// to tell voices apart and as the asset key that is written out.
std::shared_ptr<const AudioClip> sine(const char* name, double seconds, int rate = 1000) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    clip->channels = 1;
    clip->samples.resize(size_t(seconds * rate));
    for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = 0.5f * std::sin(0.05f * float(i));
    return clip;
}

// Keeps a copy of the last list of voices handed over.
class RecordingBackend : public AudioBackend {
public:
    std::string_view name() const override { return "recording"; }
    // Copies the list and leaves the caller's untouched. The copy also shares ownership of the
    // clips until the next hand-over replaces it.
    void submit(std::vector<AudioVoice>& voices) override { last = voices; }
    std::vector<AudioVoice> last;
};

class AudioSourceTest : public test::EngineTest {
protected:
    AudioSourceTest() {
        auto recording = std::make_unique<RecordingBackend>();
        // The pointer has to be taken before the move, since the system owns the backend from then
        // on. It stays usable as long as the service keeps that backend.
        backend = recording.get();
        engine->addService<AudioSystem>(*engine, std::move(recording));
    }

    // The clip is put on after the component has been added, so the tests start the source
    // themselves with play().
    AudioSource* makeSource(std::shared_ptr<const AudioClip> clip, const char* name = "Music") {
        auto* s = make(name)->addComponent<AudioSource>();
        s->clip = std::move(clip);
        return s;
    }

    RecordingBackend* backend;
};

TEST_F(AudioSourceTest, PlayPauseResumeAndStopKeepThePosition) {
    enum class Do { Play, Pause, UnPause, Stop };
    struct Step {
        Do action;
        int frames;
        double time;  // seconds, after the frames
        bool playing;
    };
    // The steps act on one source and build on each other, so their order counts. For example, 0.5
    // s plus 15 frames gives 0.75 s, and the last step runs 150 frames, or 2.5 s, past the end of
    // the 2 s clip.
    const Step steps[] = {
        {Do::Play, 30, 0.5, true},
        {Do::Pause, 30, 0.5, false},
        {Do::UnPause, 15, 0.75, true},
        {Do::Pause, 6, 0.75, false},
        {Do::Play, 15, 1.0, true},    // play on a paused source goes on from where it was
        {Do::Play, 6, 0.1, true},     // play on a playing source starts over
        {Do::Stop, 6, 0, false},
        {Do::UnPause, 6, 0, false},   // nothing to go on with after a stop
        {Do::Play, 150, 0, false},    // a 2 s clip that does not loop ends, rewound
    };
    AudioSource* s = makeSource(sine("track", 2.0));
    EXPECT_DOUBLE_EQ(s->clipLength(), 2.0);
    // Counts steps from 1, so that a failure message points to its row in the table.
    int line = 0;
    for (const Step& step : steps) {
        ++line;
        switch (step.action) {
            case Do::Play: s->play(); break;
            case Do::Pause: s->pause(); break;
            case Do::UnPause: s->unPause(); break;
            case Do::Stop: s->stop(); break;
        }
        frames(step.frames, kFrame);
        EXPECT_NEAR(s->time(), step.time, 1e-6) << "step " << line;
        EXPECT_EQ(s->isPlaying(), step.playing) << "step " << line;
    }
    EXPECT_EQ(logs->count(LogLevel::Warning), 0u);
}

TEST_F(AudioSourceTest, PositionsRunInRealTimeAndLoopsStartOver) {
    AudioSource* s = makeSource(sine("loop", 1.0));
    s->loop = true;
    s->play();
    // Stops game time but must not stop sound: 90 frames are 1.5 s, which in a 1 s loop leaves the
    // position at 0.5 s.
    engine->time().timeScale = 0;
    frames(90, kFrame);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5, 1e-6);
    // A long frame is not capped for sound.
    engine->time().timeScale = 1;
    // One frame of 2.25 s takes the position from 0.5 to 2.75 s. Two full loops drop out and 0.75
    // s remains.
    frames(1, 2.25);
    EXPECT_NEAR(s->time(), 0.75, 1e-6);
}

TEST_F(AudioSourceTest, AnotherClipStopsThePlayingOne) {
    auto a = sine("a", 2.0);
    auto b = sine("b", 3.0);
    AudioSource* s = makeSource(a);
    s->play();
    frames(30, kFrame);
    // The clip is a plain field, so the length follows it at once, while the stop and the rewind
    // are checked after the next frame.
    s->clip = b;
    EXPECT_DOUBLE_EQ(s->clipLength(), 3.0);
    frames(1, kFrame);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);

    // Paused on a, then b is put on and played: b starts from its start.
    s->clip = a;
    s->play();
    frames(30, kFrame);
    s->pause();
    s->clip = b;
    // The source is paused at 0.5 s, where play() would normally go on. Because the clip has
    // changed it must start from 0 instead, so 6 frames give 0.1 s and not 0.6 s.
    s->play();
    frames(6, kFrame);
    EXPECT_NEAR(s->time(), 0.1, 1e-6);
    ASSERT_EQ(backend->last.size(), 1u);
    EXPECT_EQ(backend->last[0].clip, b);
}

TEST_F(AudioSourceTest, TheBackendGetsEveryPlayingVoice) {
    AudioSource* music = makeSource(sine("music", 10.0), "Music");
    AudioSource* effect = makeSource(sine("coin", 1.0), "Sound");
    music->loop = true;
    music->volume = 0.4f;
    music->play();
    effect->play();
    frames(1, kFrame);
    // Music comes first in the list, and it does so again after its pause, although by then it was
    // started later than the coin. The indexes below depend on that.
    ASSERT_EQ(backend->last.size(), 2u);
    EXPECT_FLOAT_EQ(backend->last[0].gain, 0.4f);
    EXPECT_TRUE(backend->last[0].loop);
    EXPECT_FLOAT_EQ(backend->last[1].gain, 1.0f);
    const uint64_t first = backend->last[0].generation;
    EXPECT_NE(first, backend->last[1].generation);

    // Muted, it keeps its place; paused, it is not handed over.
    music->mute = true;
    frames(30, kFrame);
    EXPECT_FLOAT_EQ(backend->last[0].gain, 0);
    EXPECT_EQ(backend->last[0].generation, first);
    // One frame before muting and 30 after it make 31, so the position is about 516.7 sample
    // frames. It includes the frame in which the voice is handed over.
    EXPECT_NEAR(backend->last[0].position, 31 * kFrame * 1000, 1e-6);
    music->pause();
    frames(1, kFrame);
    ASSERT_EQ(backend->last.size(), 1u);
    EXPECT_EQ(backend->last[0].clip->name, "coin");

    // Going on after a pause, or a jump, is a new voice the mixer starts afresh.
    music->unPause();
    frames(1, kFrame);
    ASSERT_EQ(backend->last.size(), 2u);
    const uint64_t resumed = backend->last[0].generation;
    // A mixer keeps its own read position for as long as the generation stays the same. Without a
    // new number it would ignore the position sent along with the resumed voice.
    EXPECT_NE(resumed, first);
    // A time past the end is held at the clip's length, here 10 s. It is replaced by 4 before a
    // frame runs, so the source never plays from the end.
    music->setTime(99);
    EXPECT_DOUBLE_EQ(music->time(), 10.0);
    music->setTime(4);
    frames(1, kFrame);
    // The jump happens while the source is playing, and it too needs a new generation, or the
    // mixer would read on from the old place.
    EXPECT_NE(backend->last[0].generation, resumed);
    // The jump to 4 s plus one frame, in sample frames: about 4016.7.
    EXPECT_NEAR(backend->last[0].position, (4 + kFrame) * 1000, 1e-6);
}

TEST_F(AudioSourceTest, DisabledSourcesStopAndCannotPlay) {
    AudioSource* s = makeSource(sine("track", 2.0));
    s->play();
    frames(30, kFrame);
    // Disabling works at once: the source is stopped and rewound before another frame runs, and
    // unlike after a pause the position is lost.
    s->gameObject()->setActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    s->play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "AudioSource on Music: play() on a disabled source does nothing"));
    // playOnAwake plays again whenever the source is enabled.
    s->gameObject()->setActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->playOnAwake = false;
    // Here the component is switched and not its object. With playOnAwake off, enabling it leaves
    // the source silent.
    s->setEnabled(false);
    s->setEnabled(true);
    EXPECT_FALSE(s->isPlaying());
}

// A missing clip is a warning and not an error, and time and length both read 0.
TEST_F(AudioSourceTest, PlayWithoutAClipWarns) {
    AudioSource* s = makeSource(nullptr);
    s->play();
    frames(1, kFrame);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(s->clipLength(), 0);
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "AudioSource on Music: play() without a clip does nothing"));
}

TEST_F(AudioSourceTest, WithoutTheSystemItWarnsOnceAndStaysSilent) {
    auto bare = std::make_unique<Engine>(3);
    auto capture = std::make_shared<CaptureSink>();
    bare->log().clearSinks();
    bare->log().addSink(capture);
    auto* s = bare->activeScene().createObject("Sound")->addComponent<AudioSource>();
    s->clip = sine("coin", 1.0);
    // Enables the source a second time, to show that the warning about the missing system is given
    // once and not on each enable.
    s->gameObject()->setActive(false);
    s->gameObject()->setActive(true);
    bare->frame(0.5);
    // The position is moved on by the system, so without one it stays at 0 even after a frame of
    // half a second.
    EXPECT_EQ(s->time(), 0);
    EXPECT_EQ(capture->count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture->contains(LogLevel::Warning,
                                  "AudioSource on Sound: the engine has no AudioSystem, so the source stays silent"));
    bare->shutdown();
}

// Resolves the one clip key "sfx/coin".
struct OneClip : ReadContext {
    std::shared_ptr<const AudioClip> coin = sine("sfx/coin", 0.5);
    // No record in these tests refers to an object or component, so a call to either function is
    // itself a failure.
    GameObject* resolveObject(const Json&) override { throw FieldError("no references here"); }
    Component* resolveComponent(const Json&, const TypeInfo*) override { throw FieldError("no references here"); }
    std::shared_ptr<const void> resolveAsset(const std::string& key, std::type_index type) override {
        // The result loses its type on the way out as a pointer to const void, so the type asked
        // for has to match before the clip is handed over.
        if (key == "sfx/coin" && type == std::type_index(typeid(AudioClip))) return coin;
        throw FieldError("no asset \"" + key + "\"");
    }
};

TEST_F(AudioSourceTest, ClipsInFilesAreAssetKeys) {
    OneClip ctx;
    auto* s = make("Sound")->addComponent<AudioSource>();
    readRecord(typeOf<AudioSource>(), static_cast<Component*>(s),
               Json::parse(R"({"clip": {"asset": "sfx/coin"}, "volume": 0.4, "loop": true})"), ctx);
    // Compares pointers, not contents: the source must share the resolver's clip and not hold a
    // copy.
    EXPECT_EQ(s->clip, ctx.coin);
    EXPECT_FLOAT_EQ(s->volume, 0.4f);
    const Json written = writeFields(typeOf<AudioSource>(), static_cast<Component*>(s));
    // Writing takes no context that could look up a key. The clip's name is the same text as the
    // key it was read by.
    EXPECT_EQ(written["clip"], Json::parse(R"({"asset": "sfx/coin"})"));

    // A copied object shares the clip with the original, as clips are const and held by shared
    // pointer.
    GameObject* copy = engine->activeScene().instantiate(*s->gameObject());
    EXPECT_EQ(copy->getComponent<AudioSource>()->clip, ctx.coin);

    struct Fault {
        const char* json;
        const char* error;
    };
    // The resolver's message names only the key. The "clip: " in front is added while the record
    // is read, so the second row checks both parts together.
    const Fault faults[] = {
        {R"({"clip": "sfx/coin"})", "clip: expected {\"asset\": \"key\"} or null, got \"sfx/coin\""},
        {R"({"clip": {"asset": "sfx/hit"}})", "clip: no asset \"sfx/hit\""},
        {R"({"clip": {"ref": "x"}})", "clip: expected {\"asset\": \"key\"} or null, got {\"ref\":\"x\"}"},
    };
    for (const Fault& f : faults) {
        try {
            readRecord(typeOf<AudioSource>(), static_cast<Component*>(s), Json::parse(f.json), ctx);
            // Reports the missing error and lets the loop go on to the remaining rows.
            ADD_FAILURE() << "no error for " << f.json;
        } catch (const FieldError& e) {
            std::string what = e.what();
            EXPECT_EQ(what, f.error);
        }
    }
    // An explicit null is valid and means no clip, unlike the malformed values above.
    readRecord(typeOf<AudioSource>(), static_cast<Component*>(s), Json::parse(R"({"clip": null})"), ctx);
    EXPECT_FALSE(s->clip);
}

// Answers the one audio key "sfx/coin", as the catalogue would.
struct CoinOnly : AssetResolver {
    std::shared_ptr<const AudioClip> coin = sine("sfx/coin", 0.5);
    std::shared_ptr<const void> resolveAsset(const std::string& key, std::type_index type) override {
        // Goes through the same check as checkAssetKey, so a bad key gives the same error whether
        // it is only checked or resolved.
        checkAssetKey(key, type);
        return coin;
    }
    void checkAssetKey(const std::string& key, std::type_index type) override {
        if (key != "sfx/coin" || type != std::type_index(typeid(AudioClip)))
            throw FieldError("no audio clip \"" + key + "\" in the catalogue");
    }
};

TEST_F(AudioSourceTest, SceneFilesPutClipsOnSources) {
    CoinOnly assets;
    SceneReader reader(*engine, assets);
    auto scene = reader.readSceneText(R"({"objects": [{"id": "snd", "name": "SoundController", "components": [
        {"type": "AudioSource", "fields": {"clip": {"asset": "sfx/coin"}, "volume": 0.25}}]}]})",
                                      "level", "scenes/level.json");
    ASSERT_TRUE(scene);
    // Reading only builds the scene asset. The objects come into being here, in the engine's
    // active scene.
    scene->populate(engine->activeScene());
    auto* s = engine->activeScene().find("SoundController")->getComponent<AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->clip, assets.coin);
    // True before a single frame has run, so the clip from the file must already be in place when
    // playOnAwake starts the source.
    EXPECT_TRUE(s->isPlaying());  // playOnAwake
    frames(1, kFrame);
    ASSERT_EQ(backend->last.size(), 1u);
    EXPECT_FLOAT_EQ(backend->last[0].gain, 0.25f);

    try {
        // A bad key must fail while the text is read, before anything is populated.
        reader.readSceneText(R"({"objects": [{"id": "snd", "name": "SoundController", "components": [
            {"type": "AudioSource", "fields": {"clip": {"asset": "sfx/hit"}}}]}]})",
                             "level", "scenes/level.json");
        ADD_FAILURE() << "a missing clip loaded";
    } catch (const DataError& e) {
        const std::string what = e.what();
        // Looks for the parts and not the whole text: the file, the object, the field and the
        // resolver's own message must all be there, so that whoever edits the scene can find the
        // fault.
        EXPECT_NE(what.find("scenes/level.json"), std::string::npos) << what;
        EXPECT_NE(what.find("SoundController"), std::string::npos) << what;
        EXPECT_NE(what.find("clip"), std::string::npos) << what;
        EXPECT_NE(what.find("no audio clip \"sfx/hit\""), std::string::npos) << what;
    }
}

}  // namespace
