// The music player: loading the playlist, the random start, the cyclic
// order, game-time track changes, volume and the two pause pairs.

#include "audio/MenuSound.h"
#include "audio/MusicController.h"
#include "audio/AudioTestScene.h"

using namespace engine;

namespace {

// Follows which track MusicController plays, using short generated clips on the null audio backend
// and frames of 0.05 s, so that 20 steps make one second. A test registers files with clip(),
// builds the controller with player(), and steps so that the loads and the wait for a track's end
// can run; playing() then names the track. The playlist, the current index and the two pause flags
// live in the controller, while the volume comes from StaticValues, which the settings sliders
// change.
constexpr double kFrame = 0.05;

class MusicTest : public test::AudioTest {
protected:
    // The object stays inactive until clipReferences is filled, because activating it lets the
    // controller start loading that list.
    MusicController* player(std::vector<std::string> keys) {
        GameObject* go = make("Music");
        go->setActive(false);
        auto* m = go->addComponent<MusicController>();
        for (auto& k : keys) m->clipReferences.emplace_back(k);
        go->setActive(true);
        return m;
    }
    // Gives "silence" for a missing source, a missing clip, and a track that is paused or has
    // ended, so tests that must tell these apart look at the clip too.
    std::string playing(MusicController& m) {
        AudioSource* s = m._audioSource.get();
        return s && s->isPlaying() && s->clip ? s->clip->name : std::string("silence");
    }
    void step(int n = 1) { frames(n, kFrame); }
};

TEST_F(MusicTest, MusicStartsOnlyOnceEveryTrackHasLoaded) {
    struct Case {
        std::vector<std::string> keys;
        bool music;
        const char* error;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, true, nullptr},
        {{"a", "missing", "c"}, false, "Failed to load audio clip: missing"},
        {{}, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size());
        // The previous round's player must go and Instance be cleared, or the next player would
        // count as a second one and remove itself. The log is emptied so an old error is not found
        // again.
        engine->shutdown();
        MusicController::Instance = nullptr;
        logs->clear();
        clip("a", 3);
        clip("b", 3);
        clip("c", 3);
        MusicController* m = player(c.keys);
        EXPECT_EQ(playing(*m), "silence");
        step(3);
        if (c.music) {
            EXPECT_EQ(m->_loadedClips.size(), 3u);
            EXPECT_NE(playing(*m), "silence");
            EXPECT_EQ(m->_audioSource->volume, StaticValues::musicVolume);
            // The source must not repeat a track by itself, since the controller moves on to the
            // next one.
            EXPECT_FALSE(m->_audioSource->loop);
        } else {
            // One missing track keeps the music off although "a" and "c" exist; an empty playlist
            // is silent as well, but logs no error.
            EXPECT_EQ(playing(*m), "silence");
        }
        bool logged = false;
        for (auto& e : logs->entries())
            if (e.level == LogLevel::Error && e.message.rfind("Failed to load audio clip: ", 0) == 0) {
                logged = true;
                EXPECT_NE(e.message.find("missing"), std::string::npos);
            }
        EXPECT_EQ(logged, c.error != nullptr);
    }
}

TEST_F(MusicTest, TracksFollowInPlaylistOrderAfterTheRandomStart) {
    clip("a", 1);
    clip("b", 0.5);
    clip("c", 0.75);
    // The player starts with no references and gets its clips by hand, which leaves out the random
    // start and makes the order predictable.
    MusicController* m = player({});
    step();
    for (const char* k : {"a", "b", "c"}) m->_loadedClips.push_back(catalogue->loadNow<AudioClip>(k));
    m->_currentIndex = 1;  // the random start landed on C
    m->PlayNextClip();    // ... so the next is index 2
    // Index and sounding clip are set to agree, so the next track is found by wrapping from 2 to
    // 0.
    m->_currentIndex = 2;
    m->PlayClipAtIndex(2);
    std::vector<std::string> heard{playing(*m)};
    // The fifth track is due after 0.75 + 1 + 0.5 + 0.75 = 3 s, about 60 steps; the limit of 200
    // ends the loop if the player gets stuck.
    for (int i = 0; i < 200 && heard.size() < 5; ++i) {
        step();
        // A silent frame between two tracks would be added as "silence" and fail the comparison,
        // so this checks the joins too.
        if (playing(*m) != heard.back()) heard.push_back(playing(*m));
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"c", "a", "b", "c", "a"}));
}

TEST_F(MusicTest, ATrackEndWaitsForGameTimeWhileTheTimeScaleIsZero) {
    clip("a", 1);
    clip("b", 1);
    MusicController* m = player({"a", "b"});
    step(2);
    // The random start may pick either track. With two in the list, the next is simply the one
    // that is not first.
    const std::string first = playing(*m);
    ASSERT_NE(first, "silence");
    step(10);  // 0.5 s of the track
    engine->time().timeScale = 0;
    step(40);  // 2 s: the track plays out, the watcher stands still
    EXPECT_EQ(playing(*m), "silence");
    // The clip is still the old one, so the silence is the track's own end and not a change of
    // track.
    EXPECT_EQ(m->_audioSource->clip->name, first);
    engine->time().timeScale = 1;
    step(8);  // the track began in the first frame, so 0.45 s of its wait are left
    // 8 steps are 0.4 s, short of the 0.45 s left; the two steps that follow make 0.5 s and let
    // the next track start.
    EXPECT_EQ(playing(*m), "silence");
    step(2);
    EXPECT_NE(playing(*m), "silence");
    EXPECT_NE(m->_audioSource->clip->name, first);
}

TEST_F(MusicTest, TheMusicSliderChangesThePlayingTrackAtOnce) {
    clip("a", 1);
    clip("b", 1);
    MusicController* m = player({"a", "b"});
    GameObject* screen = make("Settings");
    screen->setActive(false);
    auto* sliders = screen->addComponent<MenuSound>();
    sliders->music = make("Music slider")->addComponent<Slider>();
    sliders->sound = make("Sound slider")->addComponent<Slider>();
    screen->setActive(true);
    step(2);
    sliders->music->setValue(0.2f);
    // No frame has run since the slider moved, so the source was changed inside setValue().
    EXPECT_FLOAT_EQ(m->_audioSource->volume, 0.2f);
    m->_audioSource->volume = 1;  // a new track puts the setting back
    // 25 steps are 1.25 s, longer than the 1 s clip, so a new track has started by then.
    step(25);
    EXPECT_FLOAT_EQ(m->_audioSource->volume, 0.2f);
}

TEST_F(MusicTest, AnAdvertPauseResumesWhereTheTrackStoodAndWinsOverVisibility) {
    clip("a", 2);
    clip("b", 2);
    MusicController* m = player({"a", "b"});
    step(2);
    const std::string first = playing(*m);
    step(10);
    m->PauseForAd();
    const double at = m->_audioSource->time();
    m->PauseForVisability();
    // While the advert pause is on, a visibility pause is refused and leaves its flag unset, so
    // the matching resume below has nothing to undo.
    EXPECT_FALSE(m->IsAdVisability);
    step(60);  // 3 s paused: no track change
    m->ResumeAfterVisability();
    EXPECT_EQ(playing(*m), "silence");
    m->ResumeAfterAd();
    EXPECT_FALSE(m->IsAdPaused);
    EXPECT_EQ(playing(*m), first);
    // Compared exactly: the position must not move at all during the pause.
    EXPECT_DOUBLE_EQ(m->_audioSource->time(), at);
    // Plays out the rest of the 2 s clip. With at = 0.5 this is 30 + 2 steps; the extra two cover
    // the fraction dropped by the cast and the change of track.
    step(int((2 - at) / kFrame) + 2);
    EXPECT_NE(m->_audioSource->clip->name, first);
}

TEST_F(MusicTest, ResumeAfterAdWithoutAClipLeavesTheAdvertPause) {
    MusicController* m = player({});
    m->PauseForAd();
    m->ResumeAfterAd();
    // Without a clip there is nothing to resume, so the flag stays set, and that in turn makes the
    // visibility pause below be refused.
    EXPECT_TRUE(m->IsAdPaused);
    m->PauseForVisability();
    EXPECT_FALSE(m->IsAdVisability);
}

TEST_F(MusicTest, ASecondPlayerRemovesItself) {
    MusicController* first = player({});
    GameObject* again = make("Music again");
    again->addComponent<MusicController>();
    step();
    EXPECT_EQ(MusicController::Instance.get(), first);
    EXPECT_EQ(engine->activeScene().find("Music again"), nullptr);
    // The first player has moved to the persistent scene, so it is looked for there and not in the
    // active one.
    EXPECT_NE(engine->persistentScene().find("Music"), nullptr);
}

}  // namespace
