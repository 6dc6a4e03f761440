// The asynchronous loaders: AtlasLoader hands named sprites to images once
// its atlas has loaded (always in a later frame); TemplateSwitcher keeps at
// most one copy of its templates and puts the saved hat on after every load.

#include "assets/AtlasLoader.h"
#include "assets/TemplateSwitcher.h"
#include "engine/core/Log.h"
#include "engine/data/AssetType.h"
#include "state/StaticValues.h"
#include "support/ShippedAssets.h"

#include <string>
#include <vector>

namespace {

// Steps AtlasLoader and TemplateSwitcher frame by frame over the shipped asset catalogue. A test
// fills in references and entries first, because loading begins and completes as frames pass, and
// then looks at the images' sprites, at the children under a spawn parent or at the exact log
// messages. Calls made before a load completes differ by loader: an atlas request is kept and
// filled later, while a template switch is dropped. Both loaders hold their assets in the
// catalogue until they are destroyed.
class LoadersTest : public test::ShippedAssetsTest {
protected:
    LoadersTest() { openShippedCatalogue(); }

    // Compares the whole message and the level, so a result of 1 shows that a message came neither
    // twice nor with other wording.
    int count(engine::LogLevel level, const std::string& text) const {
        int n = 0;
        for (const auto& e : logs->entries()) n += e.level == level && e.message == text;
        return n;
    }
    AtlasLoader* atlas(const char* key) {
        auto* loader = make("Atlas")->addComponent<AtlasLoader>();
        loader->atlasReference = engine::AssetRef<engine::SpriteAtlas>(key);
        return loader;
    }
    engine::UiImage* image() { return make("Image")->addComponent<engine::UiImage>(); }
    static std::string shown(const engine::UiImage* i) { return i->sprite ? i->sprite->name : "none"; }

    // Each key serves both as the name to switch by and as the catalogue reference. No spawn point
    // is given, so copies go under parent unless a test sets one.
    TemplateSwitcher* switcher(std::vector<std::string> keys, engine::Transform* parent) {
        auto* s = make("Kitten")->addComponent<TemplateSwitcher>();
        s->defaultSpawnParent = parent;
        for (const auto& k : keys) s->templatesToLoad.push_back({k, engine::AssetRef<engine::ObjectTemplate>(k), {}});
        return s;
    }
    // Counts active children only: a copy being destroyed can stay in children() until a frame has
    // run, but must already be inactive.
    static int copies(const engine::Transform* parent) {
        int n = 0;
        for (const auto* c : parent->children()) n += c->gameObject()->activeSelf();
        return n;
    }
};

TEST_F(LoadersTest, EveryEntryIsFilledAndEachFaultWarnsOnce) {
    auto* loader = atlas("pictures_chairs");
    auto* first = image();
    auto* last = image();
    // The two faulty entries stand between two good ones, so "c8" being filled proves that a fault
    // does not end the pass over the list.
    loader->spriteEntries = {{"c1", first}, {"c2", nullptr}, {"c9", image()}, {"c8", last}};
    frames(1);
    EXPECT_EQ(shown(first), "none") << "nothing before the load completes";
    frames(1);
    EXPECT_EQ(shown(first), "c1");
    EXPECT_EQ(shown(last), "c8");
    EXPECT_EQ(count(engine::LogLevel::Warning, "Image для спрайта 'c2' не назначен"), 1);
    EXPECT_EQ(count(engine::LogLevel::Warning, "Спрайт 'c9' не найден в атласе"), 1);
}

TEST_F(LoadersTest, GetSpriteFillsItsImageOnALaterCompletionNeverInsideTheCall) {
    auto* loader = atlas("pictures_hats");
    auto* early = image();
    loader->GetSprite("CROWN", early);  // before the atlas has ever loaded
    frames(2);
    EXPECT_EQ(shown(early), "CROWN");
    ASSERT_TRUE(loader->loadedAtlas);

    auto* late = image();
    // Emptied so that "CROWN" showing again below can only come from a new fill.
    early->sprite = nullptr;
    loader->GetSprite("Cowboy", late);
    EXPECT_EQ(shown(late), "none") << "not inside the call, though the atlas is loaded";
    frames(1);
    EXPECT_EQ(shown(late), "Cowboy");
    EXPECT_EQ(shown(early), "CROWN") << "every completion fills every earlier entry again";
}

TEST_F(LoadersTest, AFailedAtlasLoadIsLoggedInRussianAndAssignsNothing) {
    // The catalogue knows this key, so the failure comes from loading the file and not from an
    // unknown name.
    catalogue->add({"lost_atlas", engine::AssetType::SpriteAtlas, "atlases/lost.json"});
    auto* loader = atlas("lost_atlas");
    auto* target = image();
    loader->spriteEntries = {{"c1", target}};
    frames(2);
    EXPECT_EQ(shown(target), "none");
    bool found = false;
    // Only the beginning is compared, because the reason for the failure follows the colon.
    for (const auto& e : logs->entries())
        found |= e.level == engine::LogLevel::Error &&
                 e.message.starts_with("Не удалось загрузить атлас спрайтов по AssetReference 'lost_atlas': ");
    EXPECT_TRUE(found);
}

TEST_F(LoadersTest, SwitchingKeepsOneCopyUnderItsSpawnPointOrTheDefaultParent) {
    auto* head = &make("Head")->transform();
    auto* brim = &make("Brim")->transform();
    auto* s = switcher({"hat_crown", "hat_cowboy"}, head);
    // "hat_crown" keeps the default parent and "hat_cowboy" gets a place of its own, so one switch
    // shows both rules.
    s->templatesToLoad[1].spawnPoint = brim;
    s->SwitchTemplate("hat_crown");
    frames(2);
    EXPECT_EQ(copies(head), 0) << "a switch before the load does nothing";
    // The earlier request was not remembered, so it has to be made again now that the template is
    // loaded.
    s->SwitchTemplate("hat_crown");
    EXPECT_EQ(copies(head), 1);
    s->SwitchTemplate("hat_cowboy");
    EXPECT_EQ(copies(head), 0) << "the first copy goes before the second comes";
    EXPECT_EQ(copies(brim), 1);
    s->SwitchTemplate("HAT_COWBOY");  // keys are exact
    // An unknown key leaves the present copy standing; it does not clear it.
    s->SwitchTemplate("nothing");
    EXPECT_EQ(copies(brim), 1);
    frames(1);
    // Unlike copies(), this counts inactive children too, which is why a frame runs first: Head
    // has 0 and Brim has 1.
    EXPECT_EQ(head->children().size() + brim->children().size(), 1u);
    EXPECT_EQ(count(engine::LogLevel::Info, "Spawned hat_cowboy at Brim"), 1);
    s->DestroyCurrentInstance();
    EXPECT_EQ(copies(brim), 0);
    EXPECT_EQ(TemplateSwitcher::Instance.get(), s);
}

TEST_F(LoadersTest, TheSavedHatIsMadeAfreshAfterEveryLoadAndFailuresAreNamed) {
    catalogue->add({"hat_lost", engine::AssetType::ObjectTemplate, "templates/hat_lost.json"});
    // Set before the loads complete, since each successful one looks at the saved key.
    StaticValues::hatkey = "hat_shaxta";
    auto* head = &make("Head")->transform();
    switcher({"hat_shaxta", "hat_crown", "hat_lost", "hat_shower"}, head);
    frames(3);
    // Four templates are asked for and "hat_lost" fails, so three completions each make the saved
    // hat again.
    EXPECT_EQ(count(engine::LogLevel::Info, "Spawned hat_shaxta at Head"), 3) << "once per later successful load";
    EXPECT_EQ(count(engine::LogLevel::Error, "Failed to load: hat_lost"), 1);
    EXPECT_EQ(copies(head), 1);
    // Three copies were made but one child is left, so each new copy replaced the one before it.
    EXPECT_EQ(head->children().size(), 1u);
    EXPECT_EQ(head->children()[0]->gameObject()->name(), "HatSHAXTA");
}

TEST_F(LoadersTest, DestroyedLoadersGiveTheirAssetsBack) {
    auto* loader = atlas("pictures_plants");
    auto* s = switcher({"hat_cowboy"}, &make("Head")->transform());
    frames(2);
    // Checked first, so that the later "not held" means given back and not simply never loaded.
    EXPECT_TRUE(catalogue->isHeld("pictures_plants"));
    EXPECT_TRUE(catalogue->isHeld("hat_cowboy"));
    engine->destroy(loader->gameObject());
    engine->destroy(s->gameObject());
    frames(1);
    EXPECT_FALSE(catalogue->isHeld("pictures_plants"));
    EXPECT_FALSE(catalogue->isHeld("hat_cowboy"));
}

}  // namespace
