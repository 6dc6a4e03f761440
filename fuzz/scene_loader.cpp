// Fuzzes the scene and template loader: the input is read as a scene file
// and as a template file against a small catalogue of templates and assets.
// A scene that loads is copied into a live scene, every field is written
// out as dump would, and the frame that destroys it runs.

#include "Gadget.h"

#include "engine/core/Engine.h"
#include "engine/data/DataError.h"
#include "engine/data/MaterialFile.h"
#include "engine/data/SceneReader.h"
#include "engine/data/SpriteAtlas.h"
#include "engine/data/FieldJson.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

using namespace engine;

namespace {

// Answers the keys a fuzzed file may name, without touching the disk.
class FuzzAssets : public AssetResolver {
public:
    // The crate is stored before the shelf is read: the shelf names the crate as a nested object
    // and as a prefab, and the reader looks templates up through this same object. Read the other
    // way round, the lookup would find no "crate" and throw.
    explicit FuzzAssets(Engine& engine) : engine_(engine) {
        auto image = std::make_shared<Image>();
        // 16 by 16 pixels of 4 bytes make 1024 bytes, all 255. The star's 8 by 8 rectangle at the
        // origin lies inside that.
        image->width = image->height = 16;
        image->pixels.assign(16 * 16 * 4, 255);
        atlas_ = SpriteAtlas::fromJson("icons", Json::parse(R"({"image": "i.png", "sprites": {"star": [0, 0, 8, 8]}})"), image);
        material_ = materialFromJson("red", Json::parse(R"({"color": [1, 0, 0]})"), nullptr);
        SceneReader reader(engine_, *this);
        templates_["crate"] = reader.readTemplateText(
            R"({"root": {"id": "c", "name": "Crate", "children": [{"id": "lid", "name": "Lid"}],
                "components": [{"type": "Marker", "fields": {"value": 2}}]}})", "crate", "templates/crate.json");
        templates_["shelf"] = reader.readTemplateText(
            R"({"root": {"id": "s", "name": "Shelf", "children": [{"id": "in", "template": "crate"}],
                "components": [{"type": "Gadget", "fields": {"point": {"ref": "in/lid"}, "prefab": {"template": "crate"}}}]}})",
            "shelf", "templates/shelf.json");
    }

    // Both the type and the key must match, so "red" asked for as an atlas is refused. A miss
    // throws FieldError and never returns null.
    std::shared_ptr<const void> resolveAsset(const std::string& key, std::type_index type) override {
        if (type == typeid(ObjectTemplate)) {
            auto it = templates_.find(key);
            if (it == templates_.end()) throw FieldError("template \"" + key + "\" is not in the catalogue");
            return it->second;
        }
        if (type == typeid(SpriteAtlas) && key == "icons") return atlas_;
        if (type == typeid(Material) && key == "red") return material_;
        throw FieldError("asset \"" + key + "\" is not in the catalogue");
    }
    // Checks the name alone: the type is ignored and nothing is loaded for these two keys.
    void checkAssetKey(const std::string& key, std::type_index) override {
        if (key != "beep" && key != "menu") throw FieldError("asset \"" + key + "\" is not in the catalogue");
    }

private:
    Engine& engine_;
    std::map<std::string, std::shared_ptr<const ObjectTemplate>> templates_;
    std::shared_ptr<const SpriteAtlas> atlas_;
    std::shared_ptr<const Material> material_;
};

// The engine is declared before the assets because FuzzAssets keeps a reference to it: members are
// built in this order and destroyed in reverse.
struct World {
    Engine engine{1};
    FuzzAssets assets{engine};
    World() { engine.log().clearSinks(); }
};

// One world serves every input of the process, built on the first call.
World& world() {
    static World w = [] {
        // Registration comes first, since building World reads the shelf template, which holds a
        // Gadget component.
        test::registerGadgetTypes();
        // The returned temporary is built directly in w, so the engine reference held by the
        // assets stays valid.
        return World();
    }();
    return w;
}

// The JSON text is thrown away; only the writing matters. Components whose type is not registered
// are skipped.
void dumpAll(Scene& scene) {
    scene.forEachObject([](GameObject& go) {
        for (auto& c : go.components())
            if (const TypeInfo* t = TypeRegistry::instance().find(*c)) (void)writeFields(*t, c.get()).dump();
    });
}

}  // namespace

// The two readings have separate try blocks, so text refused as a scene is still tried as a
// template. Only DataError counts as a proper refusal; another exception escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    SceneReader reader(w.engine, w.assets);
    try {
        auto scene = reader.readSceneText(text, "fuzz", "scenes/fuzz.json");
        Scene& live = w.engine.activeScene();
        live.beginBatch();
        scene->populate(live);
        live.endBatch();
        dumpAll(live);
        // Loops over a copy of the root list, so destroying objects cannot disturb the iteration.
        // The live scene is shared by later inputs and has to be emptied here.
        for (Transform* root : std::vector<Transform*>(live.rootTransforms())) w.engine.destroy(root->gameObject());
        w.engine.frame(0.02);
    } catch (const DataError&) {
    }
    try {
        auto t = reader.readTemplateText(text, "fuzz", "templates/fuzz.json");
        GameObject* copy = t->instantiate(w.engine.activeScene());
        dumpAll(w.engine.activeScene());
        w.engine.destroy(copy);
        w.engine.frame(0.02);
    } catch (const DataError&) {
    }
    return 0;
}
