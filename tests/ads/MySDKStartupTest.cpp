// The ads manager as the start-up component: the single instance, the saved
// state, the frame-rate cap, the language choice and the menu 2 s later; and
// the boot scene's loader when the boot scene is opened again.

#include "ads/MySDK.h"
#include "engine/data/PersistentStore.h"
#include "engine/services/AdvertisingService.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/ui/UiSystem.h"
#include "flow/FlowTest.h"
#include "i18n/lang_static.h"
#include "state/StaticValues.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::AssetType;

// Runs MySDK from its first frame to the open menu, in a test engine whose catalogue holds a tiny
// boot scene, a tiny menu and a one-component "Ads" template. The boot scene's sdk_loader makes
// the copy of that template, and the copy's MySDK takes MySDK::Instance, loads the store into
// StaticValues and opens the menu about two seconds later. Nothing of this happens until frames
// run, so a test prepares its state, calls boot() or adds a manager by hand, and then steps time.
// Instance, StaticValues and lang_static::freeMode are statics shared with later tests, so they
// are reset where a test depends on them.
class MySDKStartupTest : public test::FlowTest {
protected:
    MySDKStartupTest() {
        engine->addService<engine::AdvertisingService>(*engine);
        // Read before a manager can run, because the language operations overwrite this static;
        // the copy serves both for comparing and for putting the text back.
        russianFreeMode = lang_static::freeMode;
        store = std::make_unique<engine::PersistentStore>(engine->log(), engine::PersistentStore::fileIn(folder / "data"));
        StaticValues::bindStore(store.get(), &engine->log());
        asset("ads", AssetType::ObjectTemplate, "templates/ads.json",
              R"({"format": 1, "root": {"name": "Ads", "components": [{"type": "MySDK"}]}})");
        asset("boot", AssetType::Scene, "scenes/boot.json", R"({"format": 1, "objects": [
            {"name": "BootMarker"},
            {"id": "loader", "name": "Loader", "components": [{"type": "sdk_loader", "fields": {"sdk": {"template": "ads"}}}]}]})");
        asset("menu", AssetType::Scene, "scenes/menu.json", R"({"format": 1, "objects": [{"name": "MenuMarker"}]})");
        buildList("boot", "menu");
    }
    // StaticValues lets go of the store first, so it keeps no pointer to a freed object. The store
    // goes before the base class frees the engine whose log it was given.
    ~MySDKStartupTest() override {
        StaticValues::bindStore(nullptr, nullptr);
        engine->shutdown();
        store.reset();
    }
    // The boot scene, as the program opens it.
    void boot() { ASSERT_TRUE(scenes->loadScene(0)); }
    bool inMenu() const { return engine->activeScene().find("MenuMarker") != nullptr; }
    // What one of the four language operations writes, without keeping it.
    static std::string freeModeIn(void (*language)()) {
        // A language operation returns nothing and writes to statics, so its text can be read only
        // by running it. The present text is put back afterwards, so expectations do not leak into
        // the check.
        const std::string russian = lang_static::freeMode;
        language();
        std::string text = lang_static::freeMode;
        lang_static::freeMode = russian;
        return text;
    }

    std::string russianFreeMode;
    std::unique_ptr<engine::PersistentStore> store;
};

TEST_F(MySDKStartupTest, TheSavedStateIsLoadedAndTheMenuFollowsTwoSecondsLater) {
    // The values must be in the store before boot(), because the manager reads them as it starts.
    store->setInt("level", 3);
    store->setInt("coins", 70);
    store->save();
    boot();
    frames(3);  // the boot scene, the loader's copy, the manager's start
    ASSERT_TRUE(MySDK::Instance);
    EXPECT_EQ(StaticValues::level, 3);
    EXPECT_EQ(StaticValues::coins, 70);
    EXPECT_TRUE(MySDK::Instance->_banner) << "the banner is asked for";
    // The three frames above count towards the wait too: together with 1.9 s they stay just under
    // 2 s, and the next 0.2 s goes past it.
    run(1.9);
    EXPECT_FALSE(inMenu()) << "the boot scene stays on screen during the wait";
    run(0.2);
    EXPECT_TRUE(inMenu());
    EXPECT_TRUE(MySDK::Instance) << "the manager survives the scene change";
    EXPECT_EQ(count<MySDK>(), 1);
}

TEST_F(MySDKStartupTest, TheMenusLettersAreDrawnDuringTheWaitSoOpeningItDrawsNone) {
    auto& ui = engine->addService<engine::UiSystem>(*engine);
    // Registers the menu key again with a scene that has text, since the fixture's menu holds just
    // a marker and has no letters to draw.
    asset("menu", AssetType::Scene, "scenes/menu.json", R"({"format": 1, "objects": [
        {"name": "MenuMarker"},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Title", "components": [{"type": "RectTransform"},
                                             {"type": "Text", "fields": {"text": "Kitten", "fontSize": 40}}]}]}]})");
    boot();
    frames(3);
    // Taken once the boot scene and the manager are running, so growth up to the next count
    // belongs to the wait.
    const size_t atStart = ui.glyphAtlas().glyphCount();
    run(1.9);
    ASSERT_FALSE(inMenu());
    const size_t prepared = ui.glyphAtlas().glyphCount();
    EXPECT_GT(prepared, atStart) << "the menu's letters are drawn while the boot screen shows";
    run(0.2);
    ASSERT_TRUE(inMenu());
    EXPECT_EQ(ui.glyphAtlas().glyphCount(), prepared) << "opening the menu draws no letter for the first time";
}

TEST_F(MySDKStartupTest, TheDeviceLanguageChoosesTheTexts) {
    struct Case {
        const char* device;
        std::function<std::string()> expected;
    };
    // Spanish has no text of its own here and keeps the Russian one. Region and encoding do not
    // matter: "de_AT.UTF-8" gives the same text as "de".
    const Case cases[] = {
        {"es", [&] { return russianFreeMode; }},
        {"ru_RU.UTF-8", [&] { return russianFreeMode; }},
        {"de", [] { return freeModeIn(&lang_static::de); }},
        {"de_AT.UTF-8", [] { return freeModeIn(&lang_static::de); }},
        {"en-GB", [] { return freeModeIn(&lang_static::en); }},
        {"fr", [] { return freeModeIn(&lang_static::fr); }},
        {"it", [] { return freeModeIn(&lang_static::it); }},
    };
    for (const auto& c : cases) {
        // Worked out before the reset below, which puts the Russian text back so that the previous
        // case's language cannot pass for this one's.
        const std::string expected = c.expected();
        lang_static::freeMode = russianFreeMode;
        // A manager that finds an Instance already set removes itself, so each case has to start
        // without one.
        MySDK::Instance = nullptr;
        // A device of its own for every case: the language is read once.
        engine::Engine device(1);
        device.log().clearSinks();
        // The lookup that returns null and the empty path list leave c.device as the one source of
        // a language.
        device.addService<engine::DeviceLanguage>(c.device, [](const char*) -> const char* { return nullptr; },
                                                  std::vector<std::filesystem::path>{});
        device.activeScene().createObject("Ads")->addComponent<MySDK>();
        device.frame(1.0 / 60);
        EXPECT_EQ(lang_static::freeMode, expected) << c.device;
        device.shutdown();
    }
}

TEST_F(MySDKStartupTest, FpsLockCapsTheFrameRateInTheFirstFrame) {
    const bool locks[] = {false, true};
    for (bool lock : locks) {
        MySDK::Instance = nullptr;
        // With the lock off the manager must leave this -1 alone; with the lock on it must put 33
        // in its place.
        engine->time().targetFrameRate = -1;
        auto* go = make("Ads");
        // The flag is set before the first frame runs, which is when the manager acts on it.
        go->addComponent<MySDK>()->fps_lock = lock;
        frames(1);
        EXPECT_EQ(engine->time().targetFrameRate, lock ? 33 : -1);
        engine->destroy(go);
        // Lets the destruction finish before the next round makes another "Ads".
        frames(1);
    }
}

TEST_F(MySDKStartupTest, ASecondCopyRemovesItselfAndStartsNothing) {
    boot();
    frames(3);
    MySDK* first = MySDK::Instance.get();
    ASSERT_NE(first, nullptr);
    StaticValues::coins = 99;  // not saved: a second load would lose it

    auto* second = make("SecondAds");
    second->addComponent<MySDK>();
    frames(1);
    EXPECT_EQ(MySDK::Instance.get(), first);
    EXPECT_EQ(count<MySDK>(), 1);
    EXPECT_EQ(StaticValues::coins, 99);
}

TEST_F(MySDKStartupTest, TheBootSceneOpenedAgainGoesOnToTheMenu) {
    boot();
    run(2.1);
    ASSERT_TRUE(inMenu());
    MySDK* first = MySDK::Instance.get();

    // The finish zone's way back opens build index 0.
    boot();
    // Enough for the boot scene to replace the menu, and far too short for the wait to end.
    frames(2);
    EXPECT_FALSE(inMenu());
    // Whatever the reopened scene's loader does, it must not leave a second manager or replace the
    // first.
    EXPECT_EQ(count<MySDK>(), 1);
    EXPECT_EQ(MySDK::Instance.get(), first);
    // The wait starts afresh with the reopened scene, so more than 2 s are needed again.
    run(2.1);
    EXPECT_TRUE(inMenu()) << "the player is not left on the boot screen";
}

}  // namespace
