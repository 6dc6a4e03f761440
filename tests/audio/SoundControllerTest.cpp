// The sound-effect player and the volume sliders of the settings screen.

#include "audio/MenuSound.h"
#include "audio/SoundController.h"
#include "audio/AudioTestScene.h"

using namespace engine;

namespace {

// Plays effects by key through SoundController and moves the MenuSound sliders, over short
// generated clips and a scratch store. An effect's volume is StaticValues::soundVolume times a
// share that depends on its key, and it is fixed at the moment of play(). The sliders write to
// StaticValues and the store, so a change reaches the next effect and not the one sounding.
// Players are activated after their references are set, and frames must then pass before a clip
// can be played. Effects share one source, so a new one takes the place of the last.
class SoundTest : public test::AudioTest {
protected:
    // With loadCoin false the coin reference is still set but has no catalogue entry, so its load
    // fails while the other three succeed.
    SoundController* player(bool loadCoin = true) {
        clip("hit", 0.3);
        clip("mur", 1);
        clip("click", 0.1);
        if (loadCoin) clip("coin", 0.4);
        GameObject* go = make("Sounds");
        go->setActive(false);
        auto* s = go->addComponent<SoundController>();
        s->source = go->addComponent<AudioSource>();
        // Off, so that a sounding source is the work of play() and not of the object becoming
        // active.
        s->source->playOnAwake = false;
        s->hitRef = AssetRef<AudioClip>("hit");
        s->murRef = AssetRef<AudioClip>("mur");
        s->coinRef = AssetRef<AudioClip>("coin");
        s->clickRef = AssetRef<AudioClip>("click");
        go->setActive(true);
        frames(2);
        return s;
    }
};

TEST_F(SoundTest, EveryKeyPlaysAtItsShareOfTheSoundVolume) {
    StaticValues::soundVolume = 0.5f;
    struct Case {
        const char* key;
        float volume;
    };
    // At a sound volume of 0.5 the shares are 0.7 for "hit", 0.4 for "coin", 0.5 for "click" and 1
    // for "mur": 0.5 * 0.7 = 0.35.
    const Case cases[] = {{"hit", 0.35f}, {"coin", 0.2f}, {"click", 0.25f}, {"mur", 0.5f}};
    SoundController* s = player();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FLOAT_EQ(SoundController::GetVolume(c.key), c.volume);
        s->play(c.key);
        EXPECT_TRUE(s->source->isPlaying());
        // The previous effect may still be sounding on the shared source, and the new clip must
        // replace it all the same.
        EXPECT_EQ(s->source->clip->name, c.key);
        EXPECT_FLOAT_EQ(s->source->volume, c.volume);
    }
}

TEST_F(SoundTest, KeysThatAreNotLoadedWarn) {
    struct Case {
        const char* key;
        bool sound;
        const char* warning;  // null: silent, no message
    };
    // Keys are compared with their case, so "Hit" is unknown. The last case shows that with sound
    // switched off play() does not even warn about a missing key.
    const Case cases[] = {
        {"x", true, "[SoundController] Sound not yet loaded or missing: x"},
        {"Hit", true, "[SoundController] Sound not yet loaded or missing: Hit"},
        {"coin", true, "[SoundController] Sound not yet loaded or missing: coin"},
        {"x", false, nullptr},
    };
    SoundController* s = player(false);
    EXPECT_TRUE(logs->contains(LogLevel::Error, "[SoundController] Failed to load: coin"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Removes the error from the failed coin load and earlier warnings, since the silent case
        // expects an entirely empty log.
        logs->clear();
        StaticValues::sound = c.sound;
        s->play(c.key);
        EXPECT_FALSE(s->source->isPlaying());
        if (c.warning)
            EXPECT_TRUE(logs->contains(LogLevel::Warning, c.warning));
        else
            EXPECT_TRUE(logs->entries().empty());
    }
}

TEST_F(SoundTest, AnEffectAskedForBeforeItsClipLoadedIsSkipped) {
    clip("hit", 0.3);
    GameObject* go = make("Sounds");
    go->setActive(false);
    auto* s = go->addComponent<SoundController>();
    s->source = go->addComponent<AudioSource>();
    s->hitRef = AssetRef<AudioClip>("hit");
    go->setActive(true);
    // No frame has run since activation, so the clip exists in the catalogue but is not loaded
    // yet.
    s->play("hit");
    EXPECT_TRUE(logs->contains(LogLevel::Warning, "[SoundController] Sound not yet loaded or missing: hit"));
    frames(2);
    // The effect is asked for again, because the first request is not kept for when the load
    // completes.
    s->play("hit");
    EXPECT_TRUE(s->source->isPlaying());
}

TEST_F(SoundTest, TheSecondOfTwoEffectsIsHeardFromItsStart) {
    SoundController* s = player();
    s->play("mur");
    frames(6);
    EXPECT_GT(s->source->time(), 0.05);
    s->play("mur");
    // Playing the clip that is already sounding must rewind it and not let it run on.
    EXPECT_EQ(s->source->time(), 0);
    s->play("coin");
    EXPECT_EQ(s->source->clip->name, "coin");
    EXPECT_EQ(s->source->time(), 0);
}

TEST_F(SoundTest, ASecondPlayerRemovesItself) {
    SoundController* first = player();
    // This one gets no source and no references: it has to notice the existing instance and go
    // without needing them.
    make("Sounds again")->addComponent<SoundController>();
    frames(1);
    EXPECT_EQ(SoundController::instance.get(), first);
    EXPECT_EQ(engine->activeScene().find("Sounds again"), nullptr);
}

// Covers the sliders by themselves; the screen is activated after both are assigned, because
// opening it copies the saved volumes into them.
class MenuSoundTest : public test::AudioTest {
protected:
    MenuSound* screen() {
        GameObject* go = make("Settings");
        go->setActive(false);
        auto* m = go->addComponent<MenuSound>();
        m->music = make("Music")->addComponent<Slider>();
        m->sound = make("Sound")->addComponent<Slider>();
        go->setActive(true);
        return m;
    }
};

TEST_F(MenuSoundTest, OpeningShowsTheSavedVolumesWithoutSaving) {
    StaticValues::musicVolume = 0.25f;
    StaticValues::soundVolume = 0.75f;
    MenuSound* m = screen();
    EXPECT_FLOAT_EQ(m->music->value, 0.25f);
    EXPECT_FLOAT_EQ(m->sound->value, 0.75f);
    // Putting the saved value into a slider must not count as a change by the player, so nothing
    // is written on opening.
    EXPECT_FALSE(store->hasKey("musicVolume"));
}

TEST_F(MenuSoundTest, EverySliderChangeSaves) {
    struct Case {
        bool music;
        float value;
    };
    // The step from 0.3 to 0.31 shows that small moves are saved too, and 0 must be stored as a
    // value like any other.
    const Case cases[] = {{true, 0.3f}, {true, 0.31f}, {false, 0.9f}, {false, 0}};
    MenuSound* m = screen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Emptied each time, so the key found below was written by this one change.
        store->deleteAll();
        (c.music ? m->music : m->sound)->setValue(c.value);
        const char* key = c.music ? "musicVolume" : "soundVolume";
        ASSERT_TRUE(store->hasKey(key));
        EXPECT_FLOAT_EQ(store->getFloat(key), c.value);
        EXPECT_FLOAT_EQ(c.music ? StaticValues::musicVolume : StaticValues::soundVolume, c.value);
    }
}

TEST_F(MenuSoundTest, TheSoundSliderLeavesAPlayingEffectAlone) {
    clip("mur", 1);
    GameObject* go = make("Sounds");
    go->setActive(false);
    auto* s = go->addComponent<SoundController>();
    s->source = go->addComponent<AudioSource>();
    s->murRef = AssetRef<AudioClip>("mur");
    go->setActive(true);
    frames(2);
    // "mur" plays at the full sound volume, so the expected numbers here are the slider values
    // themselves.
    StaticValues::soundVolume = 1;
    s->play("mur");
    MenuSound* m = screen();
    m->sound->setValue(0.2f);
    // The source keeps the volume it was given by play(); the new 0.2 is taken up by the next
    // call.
    EXPECT_FLOAT_EQ(s->source->volume, 1);
    s->play("mur");
    EXPECT_FLOAT_EQ(s->source->volume, 0.2f);
}

}  // namespace
