// Buttons clicked by a key: only those a click at their centre would reach.

#include "UiTestScene.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneReader.h"

namespace {

using engine::InputEvent;
using engine::Key;
using engine::Rect;

// Tests the key shortcut of a button, from the pushed key event to the click and from the scene
// file to the field. The fixture only queues key events; a button answers them when the next frame
// runs. A key press is tried against one button in different surroundings, then held and repeated,
// then shared by two buttons that cover one another. The last test loads small scenes from text
// and checks which key names are read and how a wrong one is reported.
class ShortcutTest : public test::UiTest {
protected:
    void keyDown(Key k) { push(InputEvent::keyDown(k)); }
    void keyUp(Key k) { push(InputEvent::keyUp(k)); }
    // Presses and releases a key, a frame each.
    void tapKey(Key k) {
        keyDown(k);
        frame();
        keyUp(k);
        frame();
    }
};

// What stands round the button "Pause" (100, 100, 200 x 80; shortcut Escape)
// when Escape, or another key, goes down.
enum class Around { Nothing, LabelOnIt, CoverOverCentre, CoverOverCorner, Inactive, Disabled, NotInteractable, NoShortcut, CanvasOff };

// One row: the surroundings, the key pressed and the clicks expected, which are also the taps
// expected on the button's object.
struct ShortcutCase {
    const char* name;
    Around around;
    Key pressed;
    int clicks;
};

class ShortcutClicks : public ShortcutTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutClicks, AKeyClicksTheButtonOnlyWhereAClickAtItsCentreWould) {
    const ShortcutCase& c = GetParam();
    int clicks = 0;
    engine::Button* b = button("Pause", {100, 100, 200, 80}, &clicks);
    auto* taps = b->gameObject()->addComponent<test::TapCounter>();
    b->setShortcut(Key::Escape);
    // The button's centre is at (200, 140). The label is the button's child, placed relative to
    // it, and covers 150 to 250 by 120 to 160; it lies on the centre, yet a hit on it counts for
    // the button. The corner panel ends at (120, 120) and so misses the centre, while the large
    // panel covers it.
    switch (c.around) {
    case Around::Nothing: break;
    case Around::LabelOnIt: panel("Label", {50, 20, 100, 40}, b->gameObject()); break;
    case Around::CoverOverCentre: panel("Panel", {0, 0, 800, 600}); break;
    case Around::CoverOverCorner: panel("Panel", {0, 0, 120, 120}); break;
    case Around::Inactive: b->gameObject()->setActive(false); break;
    case Around::Disabled: b->setEnabled(false); break;
    case Around::NotInteractable: b->interactable = false; break;
    case Around::NoShortcut: b->setShortcut(Key::None); break;
    case Around::CanvasOff: canvas->setEnabled(false); break;
    }
    // Runs one frame with the changed surroundings before the key goes down.
    frame();
    tapKey(c.pressed);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(taps->taps, c.clicks);  // a click is a tap on the button's object
}

// The last argument turns each row's name into the test's name, so names must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ShortcutClicks,
                         ::testing::Values(ShortcutCase{"Uncovered", Around::Nothing, Key::Escape, 1},
                                           ShortcutCase{"OtherKey", Around::Nothing, Key::Space, 0},
                                           ShortcutCase{"LabelOnTheButton", Around::LabelOnIt, Key::Escape, 1},
                                           ShortcutCase{"CoveredAtTheCentre", Around::CoverOverCentre, Key::Escape, 0},
                                           ShortcutCase{"CoveredAtACornerOnly", Around::CoverOverCorner, Key::Escape, 1},
                                           ShortcutCase{"InactiveObject", Around::Inactive, Key::Escape, 0},
                                           ShortcutCase{"DisabledButton", Around::Disabled, Key::Escape, 0},
                                           ShortcutCase{"NotInteractable", Around::NotInteractable, Key::Escape, 0},
                                           ShortcutCase{"ShortcutRemoved", Around::NoShortcut, Key::Escape, 0},
                                           ShortcutCase{"CanvasDisabled", Around::CanvasOff, Key::Escape, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShortcutTest, AHeldKeyClicksOnceAndEachNewPressAgain) {
    int clicks = 0;
    button("Pause", {100, 100, 200, 80}, &clicks)->setShortcut(Key::Escape);
    keyDown(Key::Escape);
    // One key event was pushed, so the 30 frames see a key that stays down; only the change to
    // down may click.
    frames(30);
    EXPECT_EQ(clicks, 1);
    keyUp(Key::Escape);
    frame();
    // Released and pressed again between two frames: a new press.
    keyDown(Key::Escape);
    // Two presses fall before the same frame, yet the count goes only from 1 to 2: they make one
    // click together.
    keyUp(Key::Escape);
    keyDown(Key::Escape);
    frame();
    EXPECT_EQ(clicks, 2);
}

// A pause button and, over it, a pause panel with a resume button: one key
// opens the panel and closes it again, never both on one press.
TEST_F(ShortcutTest, ThePanelsButtonAnswersWhileThePanelCoversThePauseButton) {
    int pauses = 0, resumes = 0;
    engine::Button* pause = button("Pause", {700, 520, 80, 60}, &pauses);
    // Made after the pause button under the same canvas, so it is drawn above it and covers its
    // centre at (740, 550).
    engine::GameObject* panelObject = panel("PausePanel", {0, 0, 800, 600});
    engine::Button* resume = button("Resume", {300, 250, 200, 80}, &resumes, panelObject);
    pause->setShortcut(Key::Escape);
    resume->setShortcut(Key::Escape);
    // Hidden only after the resume button has been built in it; the first press must find the
    // pause button uncovered.
    panelObject->setActive(false);
    pause->onClick.addListener([&] { panelObject->setActive(true); });
    resume->onClick.addListener([&] { panelObject->setActive(false); });
    frame();

    // The pause listener shows the panel while this press is being handled. The resume button has
    // the same key and is now uncovered, but it must not answer the press that opened its panel.
    tapKey(Key::Escape);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 0);
    EXPECT_TRUE(panelObject->activeSelf());
    // Now the panel covers the pause button, so only the resume button is clicked, and its
    // listener hides the panel again.
    tapKey(Key::Escape);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(panelObject->activeSelf());
    // With the panel gone the same key reaches the pause button once more, which shows that the
    // cycle can repeat.
    tapKey(Key::Escape);
    EXPECT_EQ(pauses, 2);
}

// Files of these tests name no templates or assets.
struct NoAssets : engine::AssetResolver {
    // The check always throws, so the null return is never reached; a scene that named an asset
    // would fail to load.
    std::shared_ptr<const void> resolveAsset(const std::string& key, std::type_index type) override {
        checkAssetKey(key, type);
        return nullptr;
    }
    void checkAssetKey(const std::string& key, std::type_index) override { throw engine::FieldError("no asset \"" + key + "\""); }
};

TEST_F(ShortcutTest, FilesNameTheKeyAsInputReadsIt) {
    NoAssets assets;
    struct Case {
        const char* value;
        Key key;
    };
    // Each value carries its own JSON quotes, since it is pasted into the file text as it stands.
    // "Escape" and "Esc" name the same key, a digit is written as a string, and "None" is a valid
    // name for no shortcut.
    for (const Case& c : {Case{"\"Escape\"", Key::Escape}, Case{"\"Esc\"", Key::Escape}, Case{"\"F1\"", Key::F1},
                          Case{"\"7\"", Key::Digit7}, Case{"\"None\"", Key::None}}) {
        const std::string file = std::string(R"({"objects": [{"name": "Pause", "components": [{"type": "Button", "fields": {"shortcut": )") +
                                 c.value + "}}]}]}";
        engine::SceneReader reader(*engine, assets);
        auto scene = reader.readSceneText(file, "pause", "scenes/pause.json");
        engine::GameObject* root = scene->content().find("Pause");
        ASSERT_TRUE(root);
        EXPECT_EQ(root->getComponent<engine::Button>()->shortcut, c.key) << c.value;
    }
    engine::SceneReader reader(*engine, assets);
    // Caught by hand rather than with EXPECT_THROW because the message matters as well: it must
    // name the component and the field.
    try {
        reader.readSceneText(R"({"objects": [{"name": "Pause", "components": [{"type": "Button", "fields": {"shortcut": "Escap"}}]}]})",
                             "pause", "scenes/pause.json");
        ADD_FAILURE() << "loaded a key that does not exist";
    } catch (const engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("Button.shortcut"), std::string::npos) << e.what();
    }
}

}  // namespace
