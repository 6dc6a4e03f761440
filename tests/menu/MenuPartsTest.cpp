// The menu's small parts: the button press animation, the scroll list that
// returns to its top, and the settings panel a level opens over the game.

#include "audio/SoundController.h"
#include "engine/ui/ScrollRect.h"
#include "menu/AutoScrollToTop.h"
#include "menu/MenuAnim.h"
#include "menu/PlaySettings.h"
#include "support/TestEngine.h"

namespace {

using engine::vec3;

class MenuPartsTest : public test::EngineTest {};

TEST_F(MenuPartsTest, APressClicksSqueezesTheButtonAndBringsItBackMirroredOrNot) {
    // The sound player has no clips here, so it names each effect it is asked for.
    make("Sounds")->addComponent<SoundController>();
    const std::string missing = "[SoundController] Sound not yet loaded or missing: ";
    auto sounds = [&] {
        std::vector<std::string> keys;
        // Other log messages are passed over; what follows the prefix is the key of the effect.
        for (const auto& e : logs->entries())
            if (e.message.starts_with(missing)) keys.push_back(e.message.substr(missing.size()));
        return keys;
    };
    // One plain button, one mirrored in x and one of uneven size. All are squeezed to 0.7 whatever
    // their own size, and only the sign of x is kept: (2, 1.5) goes to (0.7, 0.7) and (-1, 1) to
    // (-0.7, 0.7).
    const vec3 rests[] = {vec3(1), vec3(-1, 1, 1), vec3(2, 1.5f, 1)};
    for (const vec3& rest : rests) {
        auto* go = make("Arrow");
        go->transform().setLocalScale(rest);
        auto* button = go->addComponent<engine::Button>();
        int clicks = 0;
        button->onClick.addListener([&] { ++clicks; });
        // The empty first entry must be skipped without keeping the real button after it from
        // being wired.
        make("Anim")->addComponent<MenuAnim>()->buttons = {nullptr, button};
        frames(1);

        // Earlier rounds leave their entries in the log and their Anim objects in the scene, so
        // only the growth by one counts for this press.
        const size_t before = sounds().size();
        button->press();
        EXPECT_EQ(clicks, 1) << "the click itself is not held back";
        EXPECT_EQ(sounds().size(), before + 1);
        EXPECT_EQ(sounds().back(), "click");
        run(0.1);
        const vec3 squeezed = go->transform().localScale();
        EXPECT_NEAR(squeezed.x, rest.x < 0 ? -0.7f : 0.7f, 1e-4f);
        EXPECT_NEAR(squeezed.y, 0.7f, 1e-4f);
        run(0.15);
        // The comparison is exact, so the animation has to end on the button's own scale, not
        // merely close to it.
        EXPECT_EQ(go->transform().localScale(), rest);
        engine->destroy(go);
        frames(1);
    }
}

TEST_F(MenuPartsTest, AScrollListIsBackAtItsTopWheneverItIsShown) {
    auto* go = make("List");
    auto* scroll = go->addComponent<engine::ScrollRect>();
    auto* top = go->addComponent<AutoScrollToTop>();
    frames(1);
    // Nobody assigned scrollRect; the component finds the one on its own object.
    EXPECT_EQ(top->scrollRect.get(), scroll);
    EXPECT_EQ(scroll->verticalNormalizedPosition, 1.0f);
    scroll->verticalNormalizedPosition = 0.2f;
    // Hiding and showing again is what triggers the return; 1 is the top of the list and 0.2 is
    // near its end.
    go->setActive(false);
    go->setActive(true);
    EXPECT_EQ(scroll->verticalNormalizedPosition, 1.0f);
}

// The panel starts hidden and is assigned before the first frame, so each test sees it appear only
// through show.
class PlaySettingsTest : public test::EngineTest {
protected:
    PlaySettingsTest() {
        panel = make("SettingsPanel");
        panel->setActive(false);
        settings = make("Settings")->addComponent<PlaySettings>();
        settings->settings = panel;
        frames(1);
    }
    engine::GameObject* panel = nullptr;
    PlaySettings* settings = nullptr;
};

// The presses come at 0 s and 0.1 s. The panel is still closed at 0.25 s and open at 0.35 s, so
// the second press does not restart the wait: counted from 0.1 s, a third of a second would end
// only at about 0.43 s.
TEST_F(PlaySettingsTest, TwoQuickPressesOpenThePanelOnceAndStopTheGameAfterAThirdOfASecond) {
    settings->show();
    run(0.1);
    settings->show();
    EXPECT_TRUE(settings->showed);
    run(0.15);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(engine->time().timeScale, 1);
    run(0.1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(engine->time().timeScale, 0);

    settings->close();
    EXPECT_FALSE(settings->showed);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(engine->time().timeScale, 1);
}

// The delay counts game time, so a full second at time scale 0 adds nothing to it, and it needs
// its whole third of a second once the game runs.
TEST_F(PlaySettingsTest, AnOpeningStartedWhileTheGameIsStoppedWaitsForItToRun) {
    engine->time().timeScale = 0;
    settings->show();
    run(1);
    EXPECT_FALSE(panel->activeSelf());
    engine->time().timeScale = 1;
    run(0.35);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(engine->time().timeScale, 0);
}

TEST_F(PlaySettingsTest, TheMenuButtonRunsTheGameAgain) {
    settings->show();
    // The panel has opened by now and stopped the game, so the scale of 1 below is the work of
    // menu.
    run(0.4);
    settings->menu();  // no scene manager here: logged, not crashed
    EXPECT_EQ(engine->time().timeScale, 1);
    EXPECT_EQ(logs->count(engine::LogLevel::Error), 1u);
}

}  // namespace
