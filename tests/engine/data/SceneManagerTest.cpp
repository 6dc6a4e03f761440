// Scene changes: by build index at the end of the frame, through the
// catalogue with activation on completion, kept objects and the loaded event.

#include "DataTest.h"
#include "Gadget.h"

#include "engine/data/SceneAsset.h"

using namespace engine;
using test::Gadget;

namespace {

// Runs scene changes frame by frame and checks which component hooks fire, in what order, and what
// the load handles report. Components named Hooks append to this one shared list, and the fixture
// empties it before each test. The fixture also writes the scenes, orders two of them into a build
// list and collects the keys passed to the loaded event. The tests ask for a change, step the
// frames and compare the list through take(), which empties it again, so each comparison covers
// only what happened since the last one.
std::vector<std::string> journal;

// Writes its hooks into the journal as "label.hook".
class Hooks : public Component {
public:
    // Filled from the scene file through reflection, which is how each hook entry can tell the
    // objects apart.
    std::string label;
    void awake() override { journal.push_back(label + ".awake"); }
    void start() override { journal.push_back(label + ".start"); }
    void update() override { journal.push_back(label + ".update"); }
    void onDestroy() override { journal.push_back(label + ".onDestroy"); }
};

// Each object's name doubles as its label, and the order of the arguments is the order of the
// objects. The names go into the JSON unescaped, so they must hold no quotes or backslashes.
std::string sceneOf(const std::string& a, const std::string& b) {
    return R"({"objects": [{"name": ")" + a + R"(", "components": [{"type": "Hooks", "fields": {"label": ")" + a +
           R"("}}]}, {"name": ")" + b + R"(", "components": [{"type": "Hooks", "fields": {"label": ")" + b + R"("}}]}]})";
}

class SceneManagerTest : public test::DataTest {
protected:
    SceneManagerTest() {
        // The constructor runs for every test, hence registerOnce. The type has to be known before
        // a scene that names "Hooks" is loaded.
        test::registerOnce([] { reflect<Hooks>("Hooks").field("label", &Hooks::label); });
        journal.clear();
        asset("boot", AssetType::Scene, "scenes/boot.json", sceneOf("b1", "b2"));
        asset("menu", AssetType::Scene, "scenes/menu.json", sceneOf("m1", "m2"));
        asset("broken", AssetType::Scene, "scenes/broken.json", R"({"objects": [{"name": "x", "components": [{"type": "Nope"}]}]})");
        // The place in this list is the build index: "boot" is 0 and "menu" is 1. "broken" is left
        // out and is reached only by its catalogue key.
        write("build.json", R"({"format": 1, "scenes": ["boot", "menu"]})");
        // EXPECT is used because GoogleTest's ASSERT macros return from the function and so cannot
        // stand in a constructor.
        EXPECT_TRUE(scenes->loadBuildList());
        engine->sceneLoaded.add([this](Scene& s) { loaded.push_back(s.key); });
    }
    // Copies first and clears afterwards, so entries are handed out once.
    std::vector<std::string> take() {
        auto out = journal;
        journal.clear();
        return out;
    }
    std::vector<std::string> loaded;
};

TEST_F(SceneManagerTest, ABuildIndexLoadReplacesTheSceneAtTheEndOfTheFrame) {
    ASSERT_TRUE(scenes->loadScene(0));
    EXPECT_EQ(engine->activeScene().objectCount(), 0u);  // not before the end of the frame
    frames(1);
    // Only awake has run at this point; start waits for the next frame.
    EXPECT_EQ(take(), (std::vector<std::string>{"b1.awake", "b2.awake"}));
    EXPECT_EQ(engine->activeScene().buildIndex, 0);
    EXPECT_EQ(loaded, std::vector<std::string>{"boot"});

    GameObject* kept = make("kept");
    kept->addComponent<Hooks>()->label = "k";
    engine->keepAcrossLoads(*kept);
    // Drops what setting up the kept object wrote. The frame after it lets the pending starts run
    // and is dropped too, so the comparison below begins with plain updates.
    take();
    frames(1);
    take();
    ASSERT_TRUE(scenes->loadScene(1));
    frames(1);
    // The old scene still gets its full update in the frame of the change. Only then is it
    // destroyed, last object first, and the new scene woken. "k" has no onDestroy because it was
    // kept.
    EXPECT_EQ(take(), (std::vector<std::string>{"k.update", "b1.update", "b2.update", "b2.onDestroy", "b1.onDestroy",
                                                "m1.awake", "m2.awake"}));
    EXPECT_EQ(engine->activeScene().key, "menu");
    EXPECT_EQ(engine->activeScene().buildIndex, 1);
    EXPECT_TRUE(engine->persistentScene().find("kept"));
    frames(1);
    // Starts of the new scene come before all updates of the frame. "k" does not start a second
    // time, and it updates ahead of the scene's objects.
    EXPECT_EQ(take(), (std::vector<std::string>{"m1.start", "m2.start", "k.update", "m1.update", "m2.update"}));
}

TEST_F(SceneManagerTest, ASceneThatDoesNotLoadLeavesTheCurrentOne) {
    scenes->loadScene(1);
    frames(1);
    // Points the key at the broken file while the build list stays as it is, so the message names
    // "boot" but the path of the other file.
    entry("boot", AssetType::Scene, "scenes/broken.json");
    EXPECT_FALSE(scenes->loadScene(0));
    // With two scenes the valid indices are 0 and 1. Both failures are known when the call
    // returns, and the frame after them shows that no change was left waiting.
    EXPECT_FALSE(scenes->loadScene(7));
    frames(1);
    EXPECT_EQ(engine->activeScene().key, "menu");
    ASSERT_EQ(logs->count(LogLevel::Error), 2u);
    EXPECT_EQ(logs->entries()[0].message,
              "Scene \"boot\" (build index 0) cannot be loaded: scenes/broken.json: object \"x\": unknown component \"Nope\"");
    EXPECT_EQ(logs->entries()[1].message, "Scene with build index 7 cannot be loaded: the build list has 2 scenes");
}

TEST_F(SceneManagerTest, ABuildListNamingWhatIsNoSceneIsRefused) {
    asset("beep", AssetType::AudioClip, "audio/beep.wav", wav(10, 8000, 1));
    // This form takes the text itself and a name to use in messages. The entry is counted from
    // zero, so "beep" is scenes[1].
    EXPECT_FALSE(scenes->loadBuildList(R"({"scenes": ["boot", "beep"]})", "build.json"));
    EXPECT_TRUE(logs->contains(LogLevel::Error, "Build list: build.json: scenes[1]: \"beep\" is an audio clip, not a scene"));
    // One bad entry empties the whole list, including the two scenes the fixture had loaded.
    EXPECT_EQ(scenes->sceneCountInBuildList(), 0);
}

TEST_F(SceneManagerTest, ACatalogueLoadActivatesOnCompletionAndCompletesOnceTheSceneIsThere) {
    scenes->loadScene(0);
    frames(1);
    take();
    auto h = scenes->loadSceneAsync("menu", LoadSceneMode::Single, true, 100);
    EXPECT_EQ(h.priority(), 100);
    std::string seen;
    h.onCompleted([&](const AssetHandle<SceneInstance>& done) {
        seen = engine->activeScene().key + ":" + loadStatusName(done.status());
        scenes->activate(*done.result());  // already active: nothing happens
    });
    frames(1);  // the load completes here; the scene changes at the end of this frame
    EXPECT_EQ(engine->activeScene().key, "menu");
    // The new scene is already in place, but the handle completes in the next frame. That is why
    // the callback can rely on finding the scene active.
    EXPECT_EQ(h.status(), LoadStatus::InProgress);
    EXPECT_EQ(take(), (std::vector<std::string>{"b1.start", "b2.start", "b1.update", "b2.update", "b2.onDestroy",
                                                "b1.onDestroy", "m1.awake", "m2.awake"}));
    frames(1);
    EXPECT_EQ(seen, "menu:succeeded");
    EXPECT_EQ(h.result()->asset->key(), "menu");
    // One more frame gives the second activate call time to show an effect. A single "menu" in the
    // loaded list and two objects prove it had none.
    frames(1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"boot", "menu"}));
    EXPECT_EQ(engine->activeScene().objectCount(), 2u);
}

TEST_F(SceneManagerTest, WithoutActivationTheSceneWaitsToBeActivated) {
    auto h = scenes->loadSceneAsync("menu", LoadSceneMode::Single, false);
    frames(1);
    // Here success means that the scene is ready, not that it is active; the active scene stays
    // empty until activate is called and a frame ends.
    ASSERT_TRUE(h.succeeded());
    EXPECT_EQ(engine->activeScene().objectCount(), 0u);
    scenes->activate(*h.result());
    frames(1);
    EXPECT_EQ(engine->activeScene().key, "menu");
}

TEST_F(SceneManagerTest, FailedAndAdditiveLoadsLeaveTheSceneAlone) {
    scenes->loadScene(0);
    frames(1);
    auto broken = scenes->loadSceneAsync("broken");
    // "menu" itself loads without trouble, so this failure comes from the mode alone.
    auto additive = scenes->loadSceneAsync("menu", LoadSceneMode::Additive);
    frames(2);
    EXPECT_EQ(broken.status(), LoadStatus::Failed);
    EXPECT_EQ(broken.error(), "scenes/broken.json: object \"x\": unknown component \"Nope\"");
    EXPECT_EQ(additive.status(), LoadStatus::Failed);
    EXPECT_EQ(additive.error(), "additive scene loads are not supported; scenes load in single mode");
    EXPECT_EQ(engine->activeScene().key, "boot");
}

TEST_F(SceneManagerTest, ASceneWithATemplateReferencesAndAnAssetLoadsThroughTheCatalogue) {
    asset("coin", AssetType::AudioClip, "audio/coin.wav", wav(2205, 22050, 1));
    asset("red", AssetType::Material, "materials/red.json", R"({"color": "#ff0000"})");
    asset("car", AssetType::ObjectTemplate, "templates/car.json",
          R"({"root": {"id": "car", "name": "Car", "children": [{"id": "wheel", "name": "Wheel"}],
              "components": [{"type": "Gadget", "fields": {"point": {"ref": "wheel"}, "material": {"asset": "red"}}}]}})");
    // The spawner stands before the object it refers to, so references can only be bound once all
    // objects of the file exist. "parked/wheel" leads into a template copy by path.
    asset("street", AssetType::Scene, "scenes/street.json", R"({"objects": [
        {"id": "spawner", "name": "Spawner", "components": [{"type": "Gadget", "fields": {
            "prefab": {"template": "car"}, "clipRef": {"asset": "coin"}, "other": {"ref": "parked"},
            "point": {"ref": "parked/wheel"}}}]},
        {"id": "parked", "template": "car", "name": "Parked", "transform": {"position": [3, 0, 0]}}]})");
    auto h = scenes->loadSceneAsync("street");
    // The scene changes at the end of the first frame and the handle completes in the second.
    frames(2);
    ASSERT_TRUE(h.succeeded()) << h.error();
    Scene& s = engine->activeScene();
    auto* spawner = s.find("Spawner")->getComponent<Gadget>();
    EXPECT_EQ(spawner->other.get(), s.find("Parked"));
    EXPECT_EQ(spawner->point.get(), &s.find("Parked/Wheel")->transform());
    EXPECT_EQ(s.find("Parked")->getComponent<Gadget>()->point.get(), &s.find("Parked/Wheel")->transform());
    // The colour text gives no alpha, which then counts as 1.
    EXPECT_EQ(s.find("Parked")->getComponent<Gadget>()->material->color, Color(1, 0, 0, 1));
    // The field carries the key and the clip is loaded separately below, whereas the template
    // field can be used at once.
    EXPECT_EQ(spawner->clipRef.runtimeKey(), "coin");
    ASSERT_TRUE(spawner->prefab);
    GameObject* car = spawner->prefab->instantiate(s, vec3(0, 0, 9), quat(1, 0, 0, 0));
    EXPECT_EQ(car->getComponent<Gadget>()->point.get(), car->transform().find("Wheel"));
    // The clip reference loads at run time, and is released through the reference.
    auto clip = spawner->clipRef.loadAsync(*catalogue);
    frames(1);
    ASSERT_TRUE(clip.succeeded());
    EXPECT_EQ(clip.result()->sampleRate, 22050);
    spawner->clipRef.releaseAsset();
    // Nothing else holds the clip, so giving up the one load made through the reference frees it.
    EXPECT_FALSE(catalogue->isHeld("coin"));
}

}  // namespace
