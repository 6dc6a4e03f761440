// Every kind of field: read from a scene file, copied into a live scene and
// written back (as dump shows it), with references landing on the copies.

#include "DataTest.h"
#include "Gadget.h"

#include "engine/data/DataError.h"
#include "engine/data/SceneAsset.h"
#include "engine/data/SpriteAtlas.h"
#include "engine/data/FieldJson.h"

#include <gmock/gmock.h>

using namespace engine;
using test::Gadget;

namespace {

// JSON equality with numbers compared to 1e-4 (rotations go through quaternions).
bool near(const Json& a, const Json& b) {
    // Numbers are compared before the type check because JSON keeps integers and floats as
    // different types; a 42 read back as 42.0 must still match.
    if (a.is_number() && b.is_number()) return std::abs(a.get<double>() - b.get<double>()) < 1e-4;
    // Equal sizes here, together with the key lookup below, mean that two objects match only with
    // exactly the same keys. A missing "point": null therefore counts as a difference.
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!near(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it)
            if (!b.contains(it.key()) || !near(it.value(), b[it.key()])) return false;
        return true;
    }
    return a == b;
}

// Finds the owning scene by trying each kind of object in turn. Anything that is none of these
// yields nullptr, which can't equal the live scene, so the caller's check fails instead of passing
// quietly.
Scene* sceneOf(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return &go->scene();
    if (auto* t = dynamic_cast<Transform*>(o)) return &t->gameObject()->scene();
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject()->scene();
    return nullptr;
}

// Every object a field's value references, through lists and records.
void targets(const FieldType& type, void* value, std::vector<Object*>& out) {
    // A null reference adds nothing to out. Lists and records are then walked recursively, so for
    // prices the walk goes from the list to each record and on to that record's point.
    if (Object* t = type.target(value)) out.push_back(t);
    if (const FieldType* e = type.element())
        for (size_t i = 0; i < type.size(value); ++i) targets(*e, type.at(value, i), out);
    if (const TypeInfo* r = type.record())
        for (const FieldInfo* f : r->allFields()) targets(*f->type, f->address(value), out);
}

// One row of the table: the field of Gadget to set, the JSON given for it, and the JSON expected
// back. The last two differ where the file allows a shorthand or where writing normalises the
// value, as when the id "kid" comes back as the path "A/Kid".
struct FieldCase {
    const char* field;
    const char* value;     // JSON in the file
    const char* written;   // JSON written back
};

// GoogleTest prints the parameter with this, so a failing case shows its field and input.
std::ostream& operator<<(std::ostream& os, const FieldCase& c) { return os << c.field << " = " << c.value; }

class FieldKindsTest : public test::DataTest, public ::testing::WithParamInterface<FieldCase> {
protected:
    // Registers one asset of each kind that the table's values name. The atlas picture is written
    // without a catalogue entry of its own; icons.json names it by file name. At 16x8 it holds the
    // two 8x8 sprites side by side.
    FieldKindsTest() {
        asset("crate", AssetType::ObjectTemplate, "templates/crate.json",
              R"({"root": {"id": "crate", "name": "Crate", "components": [{"type": "Marker", "fields": {"value": 7}}]}})");
        asset("beep", AssetType::AudioClip, "audio/beep.wav", wav(441, 44100, 1));
        write("atlases/icons.png", png(16, 8));
        asset("icons", AssetType::SpriteAtlas, "atlases/icons.json",
              R"({"image": "icons.png", "sprites": {"star": [0, 0, 8, 8], "moon": [8, 0, 8, 8]}})");
        asset("red", AssetType::Material, "materials/red.json", R"({"color": "#ff0000"})");
    }

    // A scene of A (with child Kid) and B; A's Gadget gets the one field.
    std::string sceneWith(const std::string& field, const std::string& value) {
        // The value is pasted in as raw JSON, so a string value must bring its own quotes. Ids and
        // names differ on purpose ("kid" against "Kid"), which shows whether a reference was
        // written back by id or by path. Kid and B carry a Gadget too, so that references to
        // components have something to resolve to.
        return R"({"objects": [
            {"id": "a", "name": "A", "components": [{"type": "Gadget", "fields": {")" + field + "\": " + value + R"(}}],
             "children": [{"id": "kid", "name": "Kid", "components": [{"type": "Gadget"}, {"type": "Marker"}]}]},
            {"id": "b", "name": "B", "components": [{"type": "Gadget"}]}]})";
    }
};

// Checks each value twice, once on the objects the asset holds after reading and once on the
// copies placed in the active scene. A failure marked "read" points at parsing or writing, one
// marked "copied" at populate.
TEST_P(FieldKindsTest, ReadsCopiesAndWritesBack) {
    const FieldCase& c = GetParam();
    asset("s", AssetType::Scene, "scenes/s.json", sceneWith(c.field, c.value));
    auto loaded = catalogue->loadNow<SceneAsset>("s");
    const FieldInfo* field = TypeRegistry::instance().find("Gadget")->findField(c.field);
    // Stops here on a misspelt field name, since field is dereferenced below.
    ASSERT_TRUE(field);
    const Json expected = Json::parse(c.written);

    auto* original = loaded->content().find("A")->getComponent<Gadget>();
    EXPECT_TRUE(near(field->type->write(field->address(original)), expected))
        << "read: " << field->type->write(field->address(original)).dump();

    Scene& live = engine->activeScene();
    live.beginBatch();
    loaded->populate(live);
    live.endBatch();
    auto* copy = live.find("A")->getComponent<Gadget>();
    // If populate handed over the file's own object, the checks below would merely repeat those
    // above.
    ASSERT_NE(copy, original);
    EXPECT_TRUE(near(field->type->write(field->address(copy)), expected))
        << "copied: " << field->type->write(field->address(copy)).dump();
    // The JSON comparison can't catch a reference left on the file's objects, because A/Kid has
    // the same path in both scenes. So the actual pointers are collected and each one's scene is
    // compared with the live one.
    std::vector<Object*> refs;
    targets(*field->type, field->address(copy), refs);
    for (Object* r : refs) EXPECT_EQ(sceneOf(r), &live) << "a reference of the copy points into the file's objects";
}

// Some rows show a conversion. Mask 5 has bits 0 and 2 set and comes back as two layer names,
// while 8 comes back as a number; -1 sets all 32 bits and is written unsigned as 4294967295. The
// tint alpha 80 is hexadecimal, 128 / 255 = 0.501961, and a tint of three numbers gains an alpha
// of 1. Fields left out of a record are written with their defaults, as with price 0 and point
// null.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, FieldKindsTest,
    ::testing::Values(
        FieldCase{"flag", "true", "true"},
        FieldCase{"count", "42", "42"},
        FieldCase{"count", "-3.0", "-3"},
        FieldCase{"speed", "2.5", "2.5"},
        FieldCase{"label", R"("Привет")", R"("Привет")"},
        FieldCase{"hatkey", "null", "null"},
        FieldCase{"hatkey", R"("")", R"("")"},
        FieldCase{"hatkey", R"("cap")", R"("cap")"},
        FieldCase{"size", "[1, 2]", "[1, 2]"},
        FieldCase{"offset", "[1, -2, 3.5]", "[1, -2, 3.5]"},
        FieldCase{"turn", "[0, 90, 0]", "[0, 90, 0]"},
        FieldCase{"turn", "[30, 0, 0]", "[30, 0, 0]"},
        FieldCase{"tint", "[1, 0, 0]", "[1, 0, 0, 1]"},
        FieldCase{"tint", R"("#00FF0080")", "[0, 1, 0, 0.501961]"},
        FieldCase{"mood", R"("Angry")", R"("Angry")"},
        FieldCase{"mask", R"(["Default", "UI"])", R"(["Default", "UI"])"},
        FieldCase{"mask", "5", R"(["Default", "Ignore Raycast"])"},
        FieldCase{"mask", "8", "8"},
        FieldCase{"mask", R"("Water")", R"(["Water"])"},
        FieldCase{"mask", "-1", "4294967295"},
        FieldCase{"numbers", "[1, 0, 2]", "[1, 0, 2]"},
        FieldCase{"numbers", "[]", "[]"},
        FieldCase{"weights", "[0.5, 1, 2]", "[0.5, 1, 2]"},
        FieldCase{"price", R"({"key": "cap", "price": 30})", R"({"key": "cap", "price": 30, "point": null})"},
        FieldCase{"prices", R"([{"key": "a", "price": 1}, {"key": "b", "point": {"ref": "kid"}}])",
                  R"([{"key": "a", "price": 1, "point": null}, {"key": "b", "price": 0, "point": {"ref": "A/Kid"}}])"},
        FieldCase{"slots", R"([{"spriteName": "star", "target": {"ref": "b"}}, {"spriteName": "moon"}])",
                  R"([{"spriteName": "star", "target": {"ref": "B:Gadget"}}, {"spriteName": "moon", "target": null}])"},
        FieldCase{"other", R"({"ref": "b"})", R"({"ref": "B"})"},
        FieldCase{"other", "null", "null"},
        FieldCase{"point", R"({"ref": "kid"})", R"({"ref": "A/Kid"})"},
        FieldCase{"peer", R"({"ref": "kid"})", R"({"ref": "A/Kid:Gadget"})"},
        FieldCase{"peer", R"({"ref": "a", "component": "Gadget"})", R"({"ref": "A:Gadget"})"},
        FieldCase{"points", R"([{"ref": "a"}, {"ref": "kid"}, null])", R"([{"ref": "A"}, {"ref": "A/Kid"}, null])"},
        FieldCase{"prefab", R"({"template": "crate"})", R"({"template": "crate"})"},
        FieldCase{"prefabs", R"([{"template": "crate"}, null])", R"([{"template": "crate"}, null])"},
        FieldCase{"clipRef", R"({"asset": "beep"})", R"({"asset": "beep"})"},
        FieldCase{"clipRef", "null", "null"},
        FieldCase{"material", R"({"asset": "red"})", R"({"asset": "red"})"},
        FieldCase{"icon", R"({"asset": "icons", "sprite": "moon"})", R"({"asset": "icons", "sprite": "moon"})"},
        FieldCase{"onClick", R"([{"target": {"ref": "b", "component": "Gadget"}, "method": "ping"}])",
                  R"([{"target": {"ref": "B", "component": "Gadget"}, "method": "ping"}])"},
        FieldCase{"onScore",
                  R"([{"target": {"ref": "kid", "component": "Gadget"}, "method": "add"},
                      {"target": {"ref": "b", "component": "Gadget"}, "method": "add", "args": [5]}])",
                  R"([{"target": {"ref": "A/Kid", "component": "Gadget"}, "method": "add"},
                      {"target": {"ref": "B", "component": "Gadget"}, "method": "add", "args": [5]}])"}));

// Assets named by fields are the catalogue's, shared with every other holder.
TEST_F(FieldKindsTest, AssetFieldsHoldTheCataloguesAssets) {
    asset("s", AssetType::Scene, "scenes/s.json", sceneWith("material", R"({"asset": "red"})"));
    auto loaded = catalogue->loadNow<SceneAsset>("s");
    auto* g = loaded->content().find("A")->getComponent<Gadget>();
    ASSERT_TRUE(g->material);
    EXPECT_EQ(g->material->color, Color(1, 0, 0, 1));
    // Compares the handles, not the contents: a second material with the same colour would fail
    // here.
    EXPECT_EQ(g->material, catalogue->loadNow<Material>("red"));
}

TEST_F(FieldKindsTest, SpritesCutTheirRectangleFromTheAtlasPicture) {
    auto atlas = catalogue->loadNow<SpriteAtlas>("icons");
    auto moon = atlas->find("moon");
    ASSERT_TRUE(moon);
    EXPECT_EQ(moon->texture, atlas->image());
    // Moon is [8, 0, 8, 8] in a 16x8 picture, so u runs from 8/16 = 0.5 to 16/16 = 1 and v from 0
    // to 8/8 = 1.
    EXPECT_EQ(moon->uvMin(), vec2(0.5f, 0.0f));
    EXPECT_EQ(moon->uvMax(), vec2(1.0f, 1.0f));
    // A name the atlas lacks gives null, not an error.
    EXPECT_EQ(atlas->find("sun"), nullptr);
}

// Builds a scene of Button and B whose listeners come from JSON given by the test. A test calls
// load, then activate, and only then live, which looks in the active scene.
class ListenerTest : public test::DataTest {
protected:
    // bumps is static, so without the reset a count from an earlier test in the same process would
    // carry over.
    ListenerTest() { Gadget::bumps = 0; }
    std::shared_ptr<const SceneAsset> load(const std::string& onClick, const std::string& onScore = "[]") {
        asset("s", AssetType::Scene, "scenes/s.json",
              R"({"objects": [{"id": "button", "name": "Button", "components": [{"type": "Gadget", "fields": {"onClick": )" +
                  onClick + R"(, "onScore": )" + onScore + R"(}}]},
                  {"id": "b", "name": "B", "components": [{"type": "Gadget"}]}]})");
        return catalogue->loadNow<SceneAsset>("s");
    }
    // The path must name an object in the active scene, as the result of find is dereferenced
    // unchecked.
    Gadget* live(const char* path) { return engine->activeScene().find(path)->getComponent<Gadget>(); }
    void activate(const std::shared_ptr<const SceneAsset>& s) {
        engine->activeScene().beginBatch();
        s->populate(engine->activeScene());
        engine->activeScene().endBatch();
    }
};

TEST_F(ListenerTest, FileListenersRunInOrderThenCodeListeners) {
    activate(load(R"([{"target": {"ref": "b", "component": "Gadget"}, "method": "name", "args": ["first"]},
                      {"target": {"ref": "b", "component": "Gadget"}, "method": "ping"},
                      {"target": {"ref": "b", "component": "Gadget"}, "method": "bump"}])"));
    Gadget* button = live("Button");
    Gadget* b = live("B");
    std::vector<std::string> order;
    // Records what B looks like at the moment the code listener runs. "code:first:1" can only come
    // out if name and ping had already been called, which proves the order and not just that all
    // of them ran.
    button->onClick.addListener([&] { order.push_back("code:" + b->said + ":" + std::to_string(b->pings)); });
    button->onClick.invoke();
    EXPECT_EQ(b->said, "first");
    EXPECT_EQ(b->pings, 1);
    EXPECT_EQ(Gadget::bumps, 1);
    EXPECT_EQ(order, std::vector<std::string>{"code:first:1"});
}

// The first listener has no args and receives the event's 3; the second has its own args, which
// win over the event's value, and adds 100. Together they make 103.
TEST_F(ListenerTest, MethodsTakingTheEventsArgumentGetIt) {
    activate(load("[]", R"([{"target": {"ref": "b", "component": "Gadget"}, "method": "add"},
                            {"target": {"ref": "b", "component": "Gadget"}, "method": "add", "args": [100]}])"));
    live("Button")->onScore.invoke(3);
    EXPECT_EQ(live("B")->total, 103);
}

// The throwing listener comes first in the list, so a ping count of 1 shows that the exception
// neither ended the loop nor reached the caller. The log line names the type, the method and the
// target object.
TEST_F(ListenerTest, AThrowingListenerIsLoggedAndTheRestStillRun) {
    activate(load(R"([{"target": {"ref": "b", "component": "Gadget"}, "method": "boom"},
                      {"target": {"ref": "b", "component": "Gadget"}, "method": "ping"}])"));
    live("Button")->onClick.invoke();
    EXPECT_EQ(live("B")->pings, 1);
    EXPECT_TRUE(logs->contains(LogLevel::Error, "Error in Gadget.boom on B: boom"));
}

TEST_F(ListenerTest, DestroyedTargetsAreSkipped) {
    activate(load(R"([{"target": {"ref": "b", "component": "Gadget"}, "method": "ping"}])"));
    Gadget* button = live("Button");
    engine->destroy(engine->activeScene().find("B"));
    // Runs a frame after the destroy call, so that the listener is invoked once the engine has had
    // its turn to carry out the destruction.
    frames(1);
    button->onClick.invoke();  // must not touch the destroyed component
    // A vanished target is passed over silently; it isn't reported the way a throwing listener is.
    EXPECT_EQ(logs->count(LogLevel::Error), 0u);
}

// The listener's target is the object that holds it, so each copy has to point at itself. The
// chain goes from template to first to second, and invoking on second must leave the ping counts
// of first and of the template's root at 0.
TEST_F(ListenerTest, CopiesCallTheirOwnTargetsAndDropCodeListeners) {
    asset("t", AssetType::ObjectTemplate, "templates/t.json",
          R"({"root": {"id": "r", "name": "Toy", "components": [{"type": "Gadget", "fields": {"onClick":
              [{"target": {"ref": "r", "component": "Gadget"}, "method": "ping"}]}}]}})");
    auto t = catalogue->loadNow<ObjectTemplate>("t");
    GameObject* first = t->instantiate(engine->activeScene());
    GameObject* second = engine->activeScene().instantiate(*first);
    int code = 0;
    first->getComponent<Gadget>()->onClick.addListener([&] { ++code; });
    second->getComponent<Gadget>()->onClick.invoke();
    EXPECT_EQ(second->getComponent<Gadget>()->pings, 1);
    EXPECT_EQ(first->getComponent<Gadget>()->pings, 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(t->root().getComponent<Gadget>()->pings, 0);
}

}  // namespace
