// The shipped music and sound-effect players load from their templates
// with the game's real sound files.

#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "engine/audio/AudioSystem.h"
#include "support/ShippedAssets.h"

using namespace engine;

namespace {

class AudioTemplatesTest : public test::ShippedAssetsTest {
protected:
    AudioTemplatesTest() {
        engine->addService<AudioSystem>(*engine);
        openShippedCatalogue();
    }
};

TEST_F(AudioTemplatesTest, TheSoundPlayerLoadsTheFourEffects) {
    ASSERT_NE(spawn("sound_player"), nullptr);
    frames(10);  // a sound's load takes a frame per 16 KB of its file
    SoundController* s = SoundController::instance.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->loadedClips.size(), 4u);
    for (const char* key : {"hit", "mur", "coin", "click"}) {
        s->play(key);
        EXPECT_TRUE(s->source->isPlaying()) << key;
        EXPECT_GT(s->source->clipLength(), 0.01) << key;
    }
}

TEST_F(AudioTemplatesTest, TheMusicPlayerStartsATrack) {
    ASSERT_NE(spawn("music_player"), nullptr);
    frames(45);  // three tracks of about 200 KB, a frame per 16 KB
    MusicController* m = MusicController::Instance.get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->_loadedClips.size(), 3u);
    EXPECT_TRUE(m->_audioSource->isPlaying());
    EXPECT_GT(m->_audioSource->clipLength(), 30);
}

}  // namespace
