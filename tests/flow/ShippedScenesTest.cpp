// The boot and menu scenes as shipped: they load, and hold what the start-up,
// the router, the tabs and the panels need, with every label filled.

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "flow/Chapter2Loader.h"
#include "flow/FlowTest.h"
#include "flow/InitMenu.h"
#include "flow/LevelHeader.h"
#include "flow/chapter1Loader.h"
#include "flow/level_ui.h"
#include "flow/sdk_loader.h"
#include "i18n/translate.h"
#include "menu/AnimMenu.h"

#include <cstdlib>
#include <vector>

namespace {

// Runs the real engine services over the project's own assets folder, loads the boot and menu
// scenes by build index and checks the links between their objects. The catalogue and build list
// are loaded in the constructor, before a test asks for a scene. Any error logged on the way fails
// the test, even when the objects are all there.
class ShippedScenesTest : public test::EngineTest {
protected:
    ShippedScenesTest() {
        // Without the variable the path becomes ./assets, so the test must then be started from
        // the project's root.
        const char* source = std::getenv("KITTEN_SOURCE_DIR");
        std::filesystem::path assets = std::filesystem::path(source ? source : ".") / "assets";
        engine::CatalogueOptions options;
        options.worker = false;
        catalogue = &engine->addService<engine::AssetCatalogue>(*engine, assets, options);
        scenes = &engine->addService<engine::SceneManager>(*engine, *catalogue);
        // ASSERT cannot be used in a constructor because it returns from the function, so a
        // failure here is recorded and the test body still runs.
        EXPECT_TRUE(catalogue->loadIndex());
        EXPECT_TRUE(scenes->loadBuildList());
    }
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        // getComponents adds to the list it is given, so one vector gathers the matches of all
        // objects in scene order.
        engine->activeScene().forEachObject([&](engine::GameObject& go) { go.getComponents<T>(out); });
        return out;
    }
    engine::AssetCatalogue* catalogue = nullptr;
    engine::SceneManager* scenes = nullptr;
};

TEST_F(ShippedScenesTest, TheBootSceneHoldsTheAdsManagerThroughItsLoader) {
    EXPECT_EQ(scenes->keyOf(0), "boot");
    ASSERT_TRUE(scenes->loadScene(0));
    frames(1);
    auto loaders = all<sdk_loader>();
    // Has to stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(loaders.size(), 1u);
    EXPECT_TRUE(loaders[0]->sdk);
    EXPECT_EQ(logs->count(engine::LogLevel::Error), 0u);
}

TEST_F(ShippedScenesTest, TheMenuHoldsTheRouterTheLevelButtonsAndTheTabs) {
    EXPECT_EQ(scenes->keyOf(1), "menu");
    ASSERT_TRUE(scenes->loadScene(1));
    frames(2);
    ASSERT_TRUE(InitMenu::Instance);
    EXPECT_EQ(InitMenu::Instance->_homeScenes.size(), 9u);
    EXPECT_EQ(InitMenu::Instance->_outScene.size(), 6u);
    EXPECT_TRUE(InitMenu::Instance->loaderTemplate);

    std::vector<int> home, city;
    // The loaders count from 0 once started, so this must follow the frames above, and 1 is added
    // to get the number on the button.
    for (auto* b : all<chapter1Loader>()) home.push_back(b->level + 1);
    for (auto* b : all<Chapter2Loader>()) city.push_back(b->level + 1);
    // Nine home buttons match the nine entries of _homeScenes, and cities 10 to 15 match the six
    // of _outScene. The vectors also fix the order in the scene.
    EXPECT_EQ(home, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(city, (std::vector<int>{10, 11, 12, 13, 14, 15}));

    ASSERT_TRUE(LevelHeader::instance);
    const char* names[] = {"Levels", "Chapter2", "Chapter2locked", "Escape",
                           "Escape2locked", "Free", "Freelocked", "LeaderBoard"};
    ASSERT_EQ(LevelHeader::instance->panels.size(), 8u);
    // Tabs pick panels by index, so a changed order would unfold the wrong panel.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(LevelHeader::instance->panels[i]->gameObject()->name(), names[i]);

    ASSERT_TRUE(AnimMenu::menu);
    for (auto* panel : {&AnimMenu::menu->skin, &AnimMenu::menu->upgrade, &AnimMenu::menu->hat,
                        &AnimMenu::menu->interior, &AnimMenu::menu->levels, &AnimMenu::menu->offer})
        EXPECT_TRUE(*panel);
    ASSERT_TRUE(level_ui::instance);

    // Every translated label on screen has its text (those of closed panels fill when opened).
    for (auto* t : all<translate>()) {
        if (!t->started()) continue;
        auto* label = t->gameObject()->getComponent<engine::Text>();
        ASSERT_NE(label, nullptr) << t->gameObject()->path();
        EXPECT_FALSE(label->text.empty()) << t->gameObject()->path();
    }
    EXPECT_EQ(logs->count(engine::LogLevel::Error), 0u);
}

}  // namespace
