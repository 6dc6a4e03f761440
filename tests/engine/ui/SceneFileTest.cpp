// UI components as scene files write them: fields by name, enums by member
// name, sprites from atlases, click listeners that name registered methods.

#include "UiTestScene.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneReader.h"
#include "engine/data/SpriteAtlas.h"
#include "engine/ui/Slider.h"
#include "engine/data/FieldJson.h"

namespace {

using namespace engine;

// What a scene's click listeners call.
class ClickTarget : public Component {
public:
    // Both click listeners write here: bump adds 1 and add its argument, so one click on the
    // menu's Play button gives 1 + 10 = 11.
    int count = 0;
    float volume = 0;
    void bump() { ++count; }
    void add(int n) { count += n; }
    void setVolume(float v) { volume = v; }
};
// Answers the one atlas "ui/menu", as the catalogue would.
struct MenuAtlas : AssetResolver {
    // Built once with the resolver by calling the lambda on the spot. The pixel buffer has four
    // bytes for every pixel of the 128 x 64 picture, and the one sprite, "play", is a 64 x 32 part
    // of it.
    std::shared_ptr<const SpriteAtlas> atlas = [] {
        auto picture = std::make_shared<Image>();
        picture->width = 128;
        picture->height = 64;
        picture->pixels.assign(128 * 64 * 4, 255);
        return SpriteAtlas::fromJson("ui/menu", Json::parse(R"({"image": "menu.png", "sprites": {"play": [0, 0, 64, 32]}})"),
                                     picture);
    }();
    // The pointer goes out without its type, so the check has to come first: it throws unless the
    // caller asked for a SpriteAtlas, the only type this pointer may be turned back into.
    std::shared_ptr<const void> resolveAsset(const std::string& key, std::type_index type) override {
        checkAssetKey(key, type);
        return atlas;
    }
    void checkAssetKey(const std::string& key, std::type_index type) override {
        if (key != "ui/menu" || type != std::type_index(typeid(SpriteAtlas)))
            throw FieldError("no sprite atlas \"" + key + "\" in the catalogue");
    }
};

// Listeners point to the canvas object by its id and name the component and method to call, with
// optional fixed arguments. The canvas has a constant scale of 1 and ignores the safe area, so
// positions in the file are also screen pixels. Colours appear as a hex string, as three numbers
// and as four with alpha.
constexpr const char* kMenu = R"({"objects": [
  {"id": "canvas", "name": "Menu", "components": [
     {"type": "Canvas", "fields": {"scaleMode": "ConstantPixelSize", "scaleFactor": 1, "useSafeArea": false}},
     {"type": "UiClickTarget"}],
   "children": [
     {"id": "play", "name": "Play", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [100, 100], "sizeDelta": [200, 80]}},
        {"type": "Image", "fields": {"sprite": {"asset": "ui/menu", "sprite": "play"}, "color": "#ffcc33",
                                     "cornerRadius": 16, "shadowColor": [0, 0, 0, 0.4]}},
        {"type": "Button", "fields": {"pressScale": 0.9, "onClick": [
            {"target": {"ref": "canvas", "component": "UiClickTarget"}, "method": "bump"},
            {"target": {"ref": "canvas", "component": "UiClickTarget"}, "method": "add", "args": [10]}]}}],
      "children": [
        {"id": "label", "name": "Label", "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
           {"type": "Text", "fields": {"text": "Играть", "fontSize": 32, "fontStyle": "Bold",
                                       "alignment": "MiddleCenter", "color": [1, 1, 1]}}]}]},
     {"id": "volume", "name": "Volume", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                             "anchoredPosition": [400, 100], "sizeDelta": [200, 40]}},
        {"type": "Image"},
        {"type": "Slider", "fields": {"value": 0.5, "onValueChanged": [
            {"target": {"ref": "canvas", "component": "UiClickTarget"}, "method": "setVolume"}]}}]}]}]})";

class SceneFileTest : public test::UiTest {
protected:
    SceneFileTest() {
        // GoogleTest constructs the fixture anew for every test, while the registered type is
        // shared by them all, so it must be registered only once. Scene files know the class by
        // the name given here, not by its C++ name.
        test::registerOnce([] {
            reflect<ClickTarget>("UiClickTarget")
                .field("count", &ClickTarget::count)
                .method("bump", &ClickTarget::bump)
                .method("add", &ClickTarget::add)
                .method("setVolume", &ClickTarget::setVolume);
        });
    }
    // Reading and filling the scene are two steps: readSceneText parses and checks the text, and
    // populate then creates the objects in the active scene. The path is passed along for error
    // messages.
    void load(const char* text) {
        SceneReader reader(*engine, assets);
        reader.readSceneText(text, "menu", "scenes/menu.json")->populate(engine->activeScene());
    }
    MenuAtlas assets;
};

TEST_F(SceneFileTest, AMenuFromAFileLaysOutDrawsAndClicks) {
    load(kMenu);
    frame();
    // Objects are found by their names along the hierarchy, not by the ids that references in the
    // file use.
    GameObject* play = engine->activeScene().find("Menu/Play");
    ASSERT_TRUE(play);
    auto* image = play->getComponent<UiImage>();
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->name, "play");
    auto* text = engine->activeScene().find("Menu/Play/Label")->getComponent<Text>();
    EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(text->fontStyle, FontStyle::Bold);

    // The picture and then the bold label centred on it.
    const UiDrawList& list = ui->drawList();
    // At least two, since the slider's image is drawn as well.
    ASSERT_GE(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].kind, UiDrawKind::Image);
    EXPECT_EQ(list.commands()[0].rect, Rect(100, 100, 200, 80));
    EXPECT_EQ(list.commands()[1].kind, UiDrawKind::Text);
    // Six letters, although they take twelve bytes in UTF-8: glyphs are counted by character.
    EXPECT_EQ(list.commands()[1].glyphCount, 6u);

    // A click runs the file's listeners in order: bump, then add(10).
    auto* target = engine->activeScene().find("Menu")->getComponent<ClickTarget>();
    ASSERT_TRUE(target);
    EXPECT_EQ(ui->click(*play), "");
    frame();
    EXPECT_EQ(target->count, 11);
    // The slider passes its value to a listener that takes it.
    touchDown(1, {550, 120});
    frame();
    EXPECT_FLOAT_EQ(target->volume, 0.75f);
}

TEST_F(SceneFileTest, BadUiFieldsAreReportedWithFileObjectAndField) {
    struct Case {
        // A whole component in JSON, not just its fields; the loop puts it into an object.
        const char* fields;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "Text", "fields": {"alignment": "Centre"}})", "one of UpperLeft"},
        {R"({"type": "Image", "fields": {"sprite": {"asset": "ui/menu", "sprite": "quit"}}})", "has no sprite \"quit\""},
        {R"({"type": "Button", "fields": {"onClick": [{"target": {"ref": "x", "component": "UiClickTarget"}, "method": "bumpp"}]}})",
         "no listener method \"bumpp\""},
        {R"({"type": "RectTransform", "fields": {"sizeDelta": [100]}})", "[x, y]"},
    };
    for (const Case& c : cases) {
        // The object also has a UiClickTarget and the id "x", so the button's listener finds its
        // target and only the misspelt method name is left to complain about.
        const std::string file = std::string(R"({"objects": [{"id": "x", "name": "Broken", "components": [{"type": "UiClickTarget"}, )") +
                                 c.fields + "]}]}";
        SceneReader reader(*engine, assets);
        try {
            // The result is not used to fill a scene: the mistakes must already be found while the
            // text is read.
            reader.readSceneText(file, "menu", "scenes/menu.json");
            // Reached only if nothing was thrown. It records a failure without leaving the loop,
            // so the remaining cases still run.
            ADD_FAILURE() << "loaded: " << c.fields;
        } catch (const DataError& e) {
            const std::string what = e.what();
            // The message must lead an author to the spot: the file, the object's name and what is
            // wrong with the field.
            EXPECT_NE(what.find("scenes/menu.json"), std::string::npos) << what;
            EXPECT_NE(what.find("Broken"), std::string::npos) << what;
            EXPECT_NE(what.find(c.expected), std::string::npos) << what;
        }
    }
}

}  // namespace
