// The shipped music and sound-effect players load from their templates
// with the game's real sound files.

#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/AssetCatalogue.h"
#include "engine/data/ObjectTemplate.h"
#include "support/TestEngine.h"

#include <cstdlib>

using namespace engine;

namespace {

class AudioTemplatesTest : public test::EngineTest {
protected:
    AudioTemplatesTest() {
        const char* root = std::getenv("KITTEN_SOURCE_DIR");
        engine->addService<AudioSystem>(*engine);
        CatalogueOptions o;
        o.worker = false;
        catalogue = &engine->addService<AssetCatalogue>(*engine, std::filesystem::path(root ? root : ".") / "assets", o);
        catalogue->loadIndex();
    }
    GameObject* spawn(const char* key) {
        auto t = catalogue->loadNow<ObjectTemplate>(key);
        return t ? t->instantiate(engine->activeScene()) : nullptr;
    }
    AssetCatalogue* catalogue = nullptr;
};

TEST_F(AudioTemplatesTest, TheSoundPlayerLoadsTheFourEffects) {
    ASSERT_NE(spawn("sound_player"), nullptr);
    frames(2);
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
    frames(2);
    MusicController* m = MusicController::Instance.get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->_loadedClips.size(), 3u);
    EXPECT_TRUE(m->_audioSource->isPlaying());
    EXPECT_GT(m->_audioSource->clipLength(), 30);
}

}  // namespace
