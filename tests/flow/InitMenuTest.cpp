// The scene router: one router for the whole run, play scenes loaded with a
// loading overlay, failed loads that leave the player where they were, and
// the menu's play panel.

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "flow/FlowTest.h"
#include "flow/InitMenu.h"
#include "flow/level_ui.h"
#include "i18n/lang_static.h"
#include "state/StaticValues.h"

#include <functional>
#include <utility>

namespace {

using engine::AssetType;
using engine::LogLevel;

// The menu: the router with two home levels (the second one's file is not
// there), a free-mode scene, and the play panel.
constexpr const char* kMenu = R"({"format": 1, "objects": [
  {"id": "router", "name": "Router", "components": [
     {"type": "InitMenu", "fields": {
        "_infScene": {"asset": "free"},
        "_homeScenes": [{"asset": "home1"}, {"asset": "home2"}],
        "_outScene": [{"asset": "city1"}],
        "_escapeScene": {"asset": "escape"},
        "loaderTemplate": {"template": "overlay"}}}]},
  {"id": "marker", "name": "MenuMarker"},
  {"id": "play", "name": "Play", "children": [
     {"id": "caption", "name": "Caption", "components": [{"type": "Text", "fields": {"text": "Play"}}]},
     {"id": "freecaption", "name": "FreeCaption", "components": [{"type": "Text"}]},
     {"id": "coins", "name": "Coins", "components": [{"type": "Text"}]},
     {"id": "lock", "name": "Lock", "active": false}],
   "components": [{"type": "level_ui", "fields": {
      "level_text": {"ref": "caption", "component": "Text"},
      "freemode_text": {"ref": "freecaption", "component": "Text"},
      "coins": {"ref": "coins", "component": "Text"},
      "window_lock": {"ref": "lock"}}}]}]})";

// Every test gets its own assets folder and a build list with boot at index 0 and the menu at
// index 1. A test opens the menu, asks the router or the play panel for a scene, steps a few
// frames and then looks for a marker object to learn which scene is active.
class InitMenuTest : public test::FlowTest {
protected:
    InitMenuTest() {
        asset("boot", AssetType::Scene, "scenes/boot.json", R"({"format": 1, "objects": []})");
        asset("menu", AssetType::Scene, "scenes/menu.json", kMenu);
        asset("overlay", AssetType::ObjectTemplate, "templates/overlay.json",
              R"({"format": 1, "root": {"name": "LoadingOverlay"}})");
        // Each play scene holds one object named after its key, so finding In_free proves that the
        // scene "free" is the active one.
        for (const char* key : {"home1", "free", "city1", "escape"})
            asset(key, AssetType::Scene, std::string("scenes/") + key + ".json",
                  std::string(R"({"format": 1, "objects": [{"name": "In_)") + key + R"("}]})");
        // The key is in the catalogue but the file is not on disk, so asking for home2 passes the
        // index check and fails only while loading.
        missing("home2", AssetType::Scene, "scenes/home2.json");
        buildList("boot", "menu");
    }
    // A failed ASSERT in this helper ends only the helper. The calling test goes on, so tests that
    // use the router's pointer check it themselves where it matters.
    void openMenu() {
        ASSERT_TRUE(scenes->loadScene(1));
        frames(2);
    }
};

TEST_F(InitMenuTest, EnteringTheMenuAgainLeavesExactlyOneRouter) {
    openMenu();
    InitMenu* first = InitMenu::Instance.get();
    ASSERT_NE(first, nullptr);
    // Each visit loads the menu scene again, and its data brings another Router object. The count
    // covers the kept and the active scene, so a second router left in either one would show.
    for (int visit = 2; visit <= 3; ++visit) {
        openMenu();
        EXPECT_EQ(count<InitMenu>(), 1) << "visit " << visit;
        // The first router has to be the survivor: a replacement would also give a count of 1 but
        // a different pointer.
        EXPECT_EQ(InitMenu::Instance.get(), first);
        EXPECT_NE(find("MenuMarker"), nullptr);
    }
}

TEST_F(InitMenuTest, EveryKindOfPlaySceneLoadsUnderTheOverlayAndTheRouterStays) {
    auto home = [](InitMenu& r) { r.openHome(0); };
    auto city = [](InitMenu& r) { r.openOut(0); };
    auto free = [](InitMenu& r) { r.openMain(); };
    auto escape = [](InitMenu& r) { r.openEscape(); };
    // The four lambdas have different types, and std::function lets them share one table.
    const std::pair<std::function<void(InitMenu&)>, const char*> cases[] = {
        {home, "In_home1"}, {city, "In_city1"}, {free, "In_free"}, {escape, "In_escape"}};
    for (const auto& [open, marker] : cases) {
        openMenu();
        open(*InitMenu::Instance);
        // No frame has run since the call, so the overlay must be created inside the open method
        // itself.
        EXPECT_NE(engine->activeScene().find("LoadingOverlay"), nullptr) << marker << ": the overlay shows at once";
        frames(3);
        EXPECT_NE(engine->activeScene().find(marker), nullptr) << marker;
        EXPECT_EQ(engine->activeScene().find("LoadingOverlay"), nullptr) << "the overlay went with the old scene";
        // The router outlives the menu scene, so its handle can still be read after the switch.
        EXPECT_TRUE(InitMenu::Instance->_currentHandle.isDone());
        EXPECT_EQ(count<InitMenu>(), 1);
    }
}

TEST_F(InitMenuTest, AFailedLoadRemovesTheOverlayLogsTheKeyAndKeepsTheMenu) {
    openMenu();
    // Index 1 of _homeScenes is home2, the entry without a file.
    InitMenu::Instance->openHome(1);
    frames(4);
    EXPECT_NE(engine->activeScene().find("MenuMarker"), nullptr);
    // No scene change happens here to sweep the overlay away, so the router has to remove it on
    // failure.
    EXPECT_EQ(engine->activeScene().find("LoadingOverlay"), nullptr);
    EXPECT_TRUE(logged(LogLevel::Error, "Scene \"home2\" did not load"));
    // The menu still works afterwards.
    InitMenu::Instance->openHome(0);
    frames(3);
    EXPECT_NE(engine->activeScene().find("In_home1"), nullptr);
}

TEST_F(InitMenuTest, AnIndexOutsideTheListIsLoggedAndLoadsNothing) {
    openMenu();
    // The list holds two scenes, so 7 lies past its end, and the -1 below lies before the start of
    // _outScene.
    InitMenu::Instance->openHome(7);
    InitMenu::Instance->openOut(-1);
    frames(3);
    EXPECT_NE(engine->activeScene().find("MenuMarker"), nullptr);
    // A rejected index must not leave an overlay behind, since no load would follow to end it.
    EXPECT_EQ(engine->activeScene().find("LoadingOverlay"), nullptr);
    EXPECT_TRUE(logged(LogLevel::Error, "_homeScenes has no scene 7"));
    EXPECT_TRUE(logged(LogLevel::Error, "_outScene has no scene -1"));
}

TEST_F(InitMenuTest, ThePlayButtonRestartsTheStoryFromMaxLvlOn) {
    struct Case {
        int progress;
        bool restart;       // caption reads restart, and play sets the counter to 0
    };
    // The cases sit around max_lvl, which is 5: progress 4 still continues, 5 is the first to
    // restart.
    const Case cases[] = {{0, false}, {4, false}, {5, true}, {7, true}};
    for (const auto& c : cases) {
        // The progress is set before the menu opens, because the caption is chosen as the panel
        // starts.
        StaticValues::level = c.progress;
        openMenu();
        auto* ui = level_ui::instance.get();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(ui->max_lvl, 5);
        // Below the limit the caption keeps the "Play" written in the scene.
        EXPECT_EQ(ui->level_text->text, c.restart ? lang_static::restart : std::string("Play")) << c.progress;
        EXPECT_EQ(ui->freemode_text->text, lang_static::freeMode);
        ui->load();
        // With progress 7 the counter goes to 0, with progress 4 it stays 4.
        EXPECT_EQ(StaticValues::level, c.restart ? 0 : c.progress);
        frames(3);
        EXPECT_NE(engine->activeScene().find("In_home1"), nullptr) << "always the first home level";
    }
}

TEST_F(InitMenuTest, FreeModeOpensFromProgressTenOtherwiseTheLockShows) {
    struct Case {
        int progress;
        bool opens;
    };
    // Progress 9 is the last value that is refused and 10 the first that opens the scene.
    const Case cases[] = {{9, false}, {10, true}, {14, true}};
    for (const auto& c : cases) {
        StaticValues::level = c.progress;
        openMenu();
        level_ui::instance->load_inf();
        frames(3);
        EXPECT_EQ(engine->activeScene().find("In_free") != nullptr, c.opens) << c.progress;
        if (!c.opens) {
            // The scene data has Lock switched off, so an active lock here was switched on by
            // load_inf().
            EXPECT_TRUE(engine->activeScene().find("Play/Lock")->activeSelf());
        }
    }
}

TEST_F(InitMenuTest, TheCoinCounterFollowsTheBalanceEveryFrame) {
    openMenu();
    StaticValues::coins = 42;
    frames(1);
    EXPECT_EQ(level_ui::instance->coins->text, "42");
    // Going back to zero shows that the label is rewritten with "0" and does not keep the old 42
    // or turn blank.
    StaticValues::coins = 0;
    frames(1);
    EXPECT_EQ(level_ui::instance->coins->text, "0");
}

}  // namespace
