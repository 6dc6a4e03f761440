// The menu's panels: slide panels come up and go down and off, scale panels
// flatten and stay on, and opening one panel closes all the others.

#include "menu/AnimMenu.h"
#include "support/TestEngine.h"

#include <functional>
#include <map>
#include <string>

namespace {

using engine::vec3;

// Builds an AnimMenu over four slide panels and two scale panels, put in their closed state by
// panel(). Tests call the menu's show and close methods, let time pass with run(), and look panels
// up by name to see where they ended.
class AnimMenuTest : public test::EngineTest {
protected:
    AnimMenuTest() {
        menu = make("Menu")->addComponent<AnimMenu>();
        // Slides last 0.3 s, and the waits in the tests are chosen around that: 0.6 s is ample,
        // 0.15 s is halfway.
        menu->speed = 0.3f;
        menu->skin = panel("Skin", false);
        menu->upgrade = panel("Up", false);
        menu->hat = panel("Hat", false);
        menu->interior = panel("Interior", false);
        menu->levels = panel("Levels", true);
        menu->offer = panel("Offer", true);
        frames(1);
    }
    // Makes a panel in the closed state of its kind. A scale panel is active but flattened to
    // height 0; a slide panel is switched off and parked at kHiddenY. It is also filed under its
    // name for the checks below.
    engine::RectTransform* panel(const char* name, bool scale) {
        auto* go = make(name);
        auto* rect = go->addComponent<engine::RectTransform>();
        if (scale) {
            go->transform().setLocalScale(vec3(1, 0, 1));
        } else {
            go->setActive(false);
            rect->anchoredPosition = {0, AnimMenu::kHiddenY};
        }
        panels[name] = rect;
        return rect;
    }
    // Asks for the exact end position, so a slide that is still moving or stops short does not
    // count as shown.
    bool slideShown(const char* name) const {
        auto* p = panels.at(name);
        return p->gameObject()->activeSelf() && p->anchoredPosition.y == AnimMenu::kShownY;
    }
    bool slideHidden(const char* name) const {
        auto* p = panels.at(name);
        return !p->gameObject()->activeSelf() && p->anchoredPosition.y == AnimMenu::kHiddenY;
    }
    float height(const char* name) const { return panels.at(name)->transform()->localScale().y; }

    AnimMenu* menu = nullptr;
    std::map<std::string, engine::RectTransform*> panels;
};

TEST_F(AnimMenuTest, EachShowOpensItsPanelAndClosesTheOthers) {
    struct Case {
        const char* name;
        // A std::function takes both the plain member functions and the lambda that ShowOffer
        // needs for its two arguments.
        std::function<void(AnimMenu&)> show;
    };
    // Skin comes first and last, so the final step reopens a panel that an earlier step had
    // closed, and does so while Offer is open.
    const Case cases[] = {
        {"Skin", &AnimMenu::ShowSkin},         {"Up", &AnimMenu::ShowUpgrade},
        {"Hat", &AnimMenu::Showhat},           {"Interior", &AnimMenu::ShowInterior},
        {"Levels", &AnimMenu::ShowLevels},     {"Offer", [](AnimMenu& m) { m.ShowOffer(1, 2); }},
        {"Skin", &AnimMenu::ShowSkin},
    };
    EXPECT_EQ(AnimMenu::menu.get(), menu);
    for (const auto& c : cases) {
        c.show(*menu);
        run(0.6);
        for (const char* slide : {"Skin", "Up", "Hat", "Interior"})
            EXPECT_TRUE(std::string(slide) == c.name ? slideShown(slide) : slideHidden(slide)) << c.name << ": " << slide;
        for (const char* scale : {"Levels", "Offer"}) {
            EXPECT_EQ(height(scale), std::string(scale) == c.name ? 1.0f : 0.0f) << c.name << ": " << scale;
            EXPECT_TRUE(panels[scale]->gameObject()->activeSelf()) << "a flattened panel stays on";
        }
    }
}

// In each round closeAll runs twice: first with Skin barely open and Levels on its way down, then
// with Levels alone fully open.
TEST_F(AnimMenuTest, CloseAllSparesOnlyThePanelNamed) {
    struct Case {
        // The name handed to closeAll. "Nothing" matches no panel, so it must close everything, as
        // the empty name does.
        const char* withot;
        bool levelsShown;
    };
    const Case cases[] = {{"", false}, {"Levels", true}, {"Nothing", false}};
    for (const auto& c : cases) {
        menu->ShowLevels();
        run(0.6);
        menu->ShowSkin();
        // Levels flattened by ShowSkin; open it again without closing Skin.
        menu->levels->gameObject()->setActive(true);
        // One frame only, so closeAll meets Skin near the start of its slide in and must still
        // bring it fully down and off.
        engine->frame(1.0 / 60);
        menu->closeAll(c.withot);
        run(0.6);
        EXPECT_TRUE(slideHidden("Skin")) << c.withot;
        EXPECT_EQ(height("Levels"), 0.0f) << "ShowSkin flattened it";
        // ShowSkin had flattened Levels before, so this opens it afresh; now its final height
        // depends on closeAll alone.
        menu->ShowLevels();
        run(0.6);
        menu->closeAll(c.withot);
        run(0.6);
        EXPECT_EQ(height("Levels"), c.levelsShown ? 1.0f : 0.0f) << "closeAll(\"" << c.withot << "\")";
    }
}

TEST_F(AnimMenuTest, OpeningOnePanelSlidesTheOtherOutAtTheSameTime) {
    menu->ShowSkin();
    run(0.5);
    menu->ShowUpgrade();
    // Half of the 0.3 s slide: both panels must be strictly between their ends. Were the moves one
    // after the other, Up would still be at kHiddenY. The further 0.3 s finishes both.
    run(0.15);
    const float skinY = panels["Skin"]->anchoredPosition.y;
    const float upY = panels["Up"]->anchoredPosition.y;
    EXPECT_LT(skinY, AnimMenu::kShownY);
    EXPECT_GT(skinY, AnimMenu::kHiddenY);
    EXPECT_GT(upY, AnimMenu::kHiddenY);
    EXPECT_LT(upY, AnimMenu::kShownY);
    run(0.3);
    EXPECT_TRUE(slideHidden("Skin"));
    EXPECT_TRUE(slideShown("Up"));
}

TEST_F(AnimMenuTest, APanelReopenedDuringItsSlideOutIsSwitchedOffWhenThatSlideOutEnds) {
    menu->ShowSkin();
    run(0.5);
    menu->CloseSkin();
    // Times from CloseSkin: reopened at 0.1 s, checked at 0.35 s. The slide out ends at 0.3 s and
    // switches the panel off, because reopening does not cancel that step.
    run(0.1);
    menu->ShowSkin();
    run(0.25);
    EXPECT_FALSE(panels["Skin"]->gameObject()->activeSelf());
}

TEST_F(AnimMenuTest, PanelsStandStillWhileTheGameIsStopped) {
    menu->ShowSkin();
    // Slides follow the game's time scale: a whole second at scale 0 must not finish the opening,
    // and 0.5 s at scale 1 then does.
    engine->time().timeScale = 0;
    run(1);
    EXPECT_LT(panels["Skin"]->anchoredPosition.y, AnimMenu::kShownY);
    engine->time().timeScale = 1;
    run(0.5);
    EXPECT_TRUE(slideShown("Skin"));
}

}  // namespace
