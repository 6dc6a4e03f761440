// Scene and template files: faults found before anything is made, each with
// one exact error; template copies with their references and fresh ids.

#include "DataTest.h"
#include "Gadget.h"

#include "engine/data/DataError.h"
#include "engine/data/JsonText.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/data/SceneAsset.h"
#include "engine/data/FieldJson.h"

using namespace engine;
using test::Gadget;
using test::Marker;

namespace {

// Loads scene and template files against a small catalogue and checks either the one exact error
// or the objects made. The fixture writes templates that refer to their own children, nest each
// other, fail to load or contain themselves, and one clip for keys of the wrong type. Fault cases
// pass through errorOf, which saves the text under the key "bad", loads it at once and hands back
// the message of the DataError. The later tests load good files and inspect template copies, or a
// scene's content without activating it, so references and ids are seen as the loader left them.
class SceneFileTest : public test::DataTest {
protected:
    SceneFileTest() {
        // The root's Gadget refers to its own child by id, so a copy whose reference was not
        // redirected would still point at the template's lid.
        asset("crate", AssetType::ObjectTemplate, "templates/crate.json",
              R"({"root": {"id": "c", "name": "Crate", "children": [{"id": "lid", "name": "Lid"}],
                  "components": [{"type": "Gadget", "fields": {"point": {"ref": "lid"}}}]}})");
        // Nests "crate" under the id "in" and renames it "Box". Ids inside the nested copy are
        // reached by path, so "in/lid" is the crate's lid, while "in" is the crate's root, whose
        // Gadget satisfies the peer field.
        asset("shelf", AssetType::ObjectTemplate, "templates/shelf.json",
              R"({"root": {"id": "s", "name": "Shelf", "children": [{"id": "in", "template": "crate", "name": "Box"}],
                  "components": [{"type": "Gadget", "fields": {"point": {"ref": "in/lid"}, "peer": {"ref": "in"}}}]}})");
        // The root has a name but no id, so errors call it object "Broken" without the id part.
        asset("broken", AssetType::ObjectTemplate, "templates/broken.json",
              R"({"root": {"name": "Broken", "components": [{"type": "Nothing"}]}})");
        // The child names the catalogue key of the very file it stands in, which only shows once
        // templates are followed by key.
        asset("loop", AssetType::ObjectTemplate, "templates/loop.json",
              R"({"root": {"id": "r", "name": "Loop", "children": [{"template": "loop"}]}})");
        asset("beep", AssetType::AudioClip, "audio/beep.wav", wav(100, 8000, 1));
    }

    // The error a scene file gives, or "" when it loads.
    std::string errorOf(const std::string& text) {
        // Both the path and the key are part of expected texts: messages start with
        // "scenes/bad.json", and the self-containing template case prints the chain from "bad".
        // Changing either here breaks the fault cases.
        write("scenes/bad.json", text);
        entry("bad", AssetType::Scene, "scenes/bad.json");
        try {
            // The result is dropped because only the exception matters. DataError alone is caught,
            // so an exception of an unrelated type escapes and fails the test instead of passing
            // as a message.
            catalogue->loadNow<SceneAsset>("bad");
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }
};

// A scene of one object "Player" (id "p") with one Gadget whose fields are given.
std::string player(const std::string& fields) {
    // The argument must be a whole JSON object with its own braces, since the text after it closes
    // the component and not the fields. Object "q" carries only a Marker, which gives the
    // reference cases a target that exists but has no Gadget.
    return R"({"objects": [{"id": "p", "name": "Player", "components": [{"type": "Gadget", "fields": )" + fields +
           R"(}]}, {"id": "q", "name": "Q", "components": [{"type": "Marker"}]}]})";
}

// One faulty file and the complete message it must give; the first member is only a label for the
// test output.
struct FaultCase {
    const char* what;
    std::string file;
    std::string error;
};

// GoogleTest prints parameters through this operator; without it a failing case would show as raw
// bytes instead of its label.
std::ostream& operator<<(std::ostream& os, const FaultCase& c) { return os << c.what; }

// The parameter interface is mixed in beside the fixture, which already brings the GoogleTest base
// class, so fault cases run with the same catalogue as the plain tests.
class SceneFaultTest : public SceneFileTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SceneFaultTest, GivesOneExactError) {
    EXPECT_EQ(errorOf(GetParam().file), GetParam().error);
    // A refused file must not leave part of its objects in the active scene.
    EXPECT_EQ(engine->activeScene().objectCount(), 0u);
}

// Has to agree with the name and id that player() writes. Followed by "Gadget.speed: ..." it gives
// the place of a fault from the outside in: file, object, component, field.
const std::string kPlayer = "scenes/bad.json: object \"Player\" (id \"p\"): ";

INSTANTIATE_TEST_SUITE_P(
    Faults, SceneFaultTest,
    ::testing::Values(
        FaultCase{"bad JSON", "{\"objects\": [\n  {\"id\": \"p\",, }]}",
                  "scenes/bad.json: bad JSON at line 2, column 14: syntax error while parsing object key - unexpected ','; "
                  "expected string literal"},
        FaultCase{"not an object", "[]", "scenes/bad.json: expected a JSON object at the top"},
        FaultCase{"no objects", "{\"format\": 1}", "scenes/bad.json: expected \"objects\": a list of objects"},
        FaultCase{"newer format", "{\"format\": 2, \"objects\": []}", "scenes/bad.json: \"format\": expected 1, got 2"},
        FaultCase{"unknown top entry", "{\"objetcs\": []}",
                  "scenes/bad.json: unknown top-level entry \"objetcs\" (closest: \"objects\")"},
        FaultCase{"unknown object entry", R"({"objects": [{"id": "p", "nmae": "x"}]})",
                  "scenes/bad.json: objects[0]: unknown object entry \"nmae\" (closest: \"name\")"},
        FaultCase{"unknown component", R"({"objects": [{"id": "p", "name": "Player", "components": [{"type": "Gadgit"}]}]})",
                  kPlayer + "unknown component \"Gadgit\" (closest: \"Gadget\")"},
        FaultCase{"unknown field", player(R"({"sped": 2})"), kPlayer + "Gadget: unknown field \"sped\" (closest: \"speed\")"},
        FaultCase{"unknown field near two", player(R"({"pints": []})"),
                  kPlayer + "Gadget: unknown field \"pints\" (closest: \"points\", \"tint\", \"point\")"},
        FaultCase{"unknown field near none", player(R"({"colour": []})"), kPlayer + "Gadget: unknown field \"colour\""},
        FaultCase{"wrong value type", player(R"({"speed": "fast"})"), kPlayer + "Gadget.speed: expected a number, got \"fast\""},
        FaultCase{"number too big for a float", player(R"({"speed": 1e300})"), kPlayer + "Gadget.speed: expected a number, got 1e+300"},
        FaultCase{"integer out of range", player(R"({"count": 3000000000})"),
                  kPlayer + "Gadget.count: expected a 32-bit integer, got 3000000000"},
        FaultCase{"unknown enum member", player(R"({"mood": "Happy"})"),
                  kPlayer + "Gadget.mood: expected one of Calm, Angry, Sleepy, got \"Happy\""},
        FaultCase{"unknown layer in a mask", player(R"({"mask": ["Default", "Sky"]})"),
                  kPlayer + "Gadget.mask: unknown layer \"Sky\" (layers: Default, TransparentFX, Ignore Raycast, Water, UI)"},
        FaultCase{"bad colour", player(R"({"tint": "#12345"})"),
                  kPlayer + "Gadget.tint: expected a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\" / \"#rrggbbaa\", got \"#12345\""},
        FaultCase{"fault inside a record in a list", player(R"({"prices": [{"key": "a"}, {"prise": 3}]})"),
                  kPlayer + "Gadget.prices: [1]: unknown field \"prise\" of Price (did you mean \"price\"?)"},
        FaultCase{"dangling reference", player(R"({"peer": {"ref": "nobody"}})"),
                  kPlayer + "Gadget.peer: no object has id \"nobody\""},
        FaultCase{"reference with a typo", player(R"({"peer": {"ref": "qq"}})"), kPlayer + "Gadget.peer: no object has id \"qq\" (closest: \"q\")"},
        FaultCase{"reference to a missing component", player(R"({"peer": {"ref": "q"}})"),
                  kPlayer + "Gadget.peer: object \"Q\" has no Gadget component"},
        FaultCase{"reference naming the wrong component", player(R"({"peer": {"ref": "q", "component": "Marker"}})"),
                  kPlayer + "Gadget.peer: a Marker is not a Gadget"},
        FaultCase{"missing template key", player(R"({"prefab": {"template": "crat"}})"),
                  kPlayer + "Gadget.prefab: template \"crat\" is not in the catalogue (closest: \"crate\")"},
        FaultCase{"template key of another type", player(R"({"prefab": {"template": "beep"}})"),
                  kPlayer + "Gadget.prefab: \"beep\" is an audio clip, not an object template"},
        FaultCase{"missing asset key", player(R"({"clipRef": {"asset": "bep"}})"),
                  kPlayer + "Gadget.clipRef: asset \"bep\" is not in the catalogue (closest: \"beep\")"},
        FaultCase{"asset key of another type", player(R"({"clipRef": {"asset": "crate"}})"),
                  kPlayer + "Gadget.clipRef: \"crate\" is an object template, not an audio clip"},
        FaultCase{"template that does not load", player(R"({"prefab": {"template": "broken"}})"),
                  kPlayer + "Gadget.prefab: template \"broken\" does not load: templates/broken.json: object \"Broken\": "
                            "unknown component \"Nothing\""},
        FaultCase{"listener method that does not exist", player(R"({"onClick": [{"target": {"ref": "p", "component": "Gadget"}, "method": "pong"}]})"),
                  kPlayer + "Gadget.onClick: [0]: Gadget has no listener method \"pong\" (closest: \"ping\")"},
        FaultCase{"listener with the wrong arguments", player(R"({"onClick": [{"target": {"ref": "p", "component": "Gadget"}, "method": "add", "args": ["x"]}]})"),
                  kPlayer + "Gadget.onClick: [0]: args[0]: expected an integer, got \"x\""},
        FaultCase{"id used twice", R"({"objects": [{"id": "p", "name": "A"}, {"id": "p", "name": "B"}]})",
                  "scenes/bad.json: object \"B\" (id \"p\"): id \"p\" is used twice"},
        FaultCase{"layer that does not exist", R"({"objects": [{"id": "p", "name": "Player", "layer": "Sky"}]})",
                  kPlayer + "\"layer\": expected a layer number 0 to 31 or a layer name, got \"Sky\""},
        FaultCase{"bad transform", R"({"objects": [{"id": "p", "name": "Player", "transform": {"position": [1, 2]}}]})",
                  kPlayer + "transform: expected [x, y, z], got [1,2]"},
        FaultCase{"template that contains itself", R"({"objects": [{"template": "loop"}]})",
                  "scenes/bad.json: objects[0]: \"template\": template \"loop\" does not load: templates/loop.json: "
                  "object \"Loop\" (id \"r\"): children[0]: \"template\": template \"loop\" does not load: "
                  "template \"loop\" contains itself (bad -> loop -> loop)"},
        FaultCase{"nesting deeper than 64", "{\"objects\": " + std::string(70, '[') + std::string(70, ']') + "}",
                  "scenes/bad.json: bad JSON: nested deeper than 64 levels"}));

TEST_F(SceneFileTest, NestingOfSixtyFourLevelsIsRead) {
    // The object written around these arrays counts as a level too: 1 + 63 = 64 is still accepted.
    // The extra pair of brackets in the last check makes 65, which is refused, so the two checks
    // pin the limit from both sides.
    std::string deep = std::string(63, '[') + std::string(63, ']');
    Json doc = parseJsonText("{\"a\": " + deep + "}", "deep.json");
    EXPECT_TRUE(doc["a"].is_array());
    EXPECT_THROW(parseJsonText("{\"a\": [" + deep + "]}", "deep.json"), DataError);
}

// The handle must carry the same text that loadNow throws, so this repeats the "wrong value type"
// case by the other route.
TEST_F(SceneFileTest, AFailedLoadThroughTheCatalogueGivesTheSameError) {
    write("scenes/bad.json", player(R"({"speed": "fast"})"));
    entry("bad", AssetType::Scene, "scenes/bad.json");
    auto h = catalogue->load<SceneAsset>("bad");
    // The handle is read only after a frame has run, as the load reports its outcome there and not
    // from the call to load.
    frames(1);
    EXPECT_EQ(h.status(), LoadStatus::Failed);
    EXPECT_EQ(h.error(), kPlayer + "Gadget.speed: expected a number, got \"fast\"");
    EXPECT_EQ(engine->activeScene().objectCount(), 0u);
}

// Two copies of one loaded template are compared with each other and with the template itself,
// since a reference could wrongly lead to any of the three lids.
TEST_F(SceneFileTest, CopiesOfATemplatePointAtTheirOwnObjects) {
    auto crate = catalogue->loadNow<ObjectTemplate>("crate");
    Scene& scene = engine->activeScene();
    GameObject* a = crate->instantiate(scene, vec3(1, 0, 0), quat(1, 0, 0, 0));
    GameObject* b = crate->instantiate(scene, vec3(2, 0, 0), quat(1, 0, 0, 0));
    // Going to the game object and back to its transform must end at the same address, so this is
    // the same check as the one for the second copy.
    EXPECT_EQ(a->getComponent<Gadget>()->point.get(), &a->transform().find("Lid")->gameObject()->transform());
    EXPECT_EQ(b->getComponent<Gadget>()->point.get(), b->transform().find("Lid"));
    // Making copies must leave the template's own reference on its own lid; otherwise later copies
    // would start from a changed original.
    EXPECT_EQ(crate->root().getComponent<Gadget>()->point.get(), crate->root().transform().find("Lid"));
    EXPECT_EQ(b->transform().position(), vec3(2, 0, 0));
    EXPECT_TRUE(a->getComponent<Gadget>()->awoken());
    // The template's objects are only a pattern and never wake, while a copy placed in the scene
    // is awake as soon as instantiate returns.
    EXPECT_FALSE(crate->root().getComponent<Gadget>()->awoken());
}

TEST_F(SceneFileTest, TemplatesHoldTemplatesAndEveryCopyGetsFreshIds) {
    // Both shelves come from one template, so their inner ids would clash if they were kept as
    // written. "points" and "peer" reach into the copies by path from outside.
    asset("room", AssetType::Scene, "scenes/room.json", R"({"objects": [
        {"id": "s1", "template": "shelf", "name": "Left", "transform": {"position": [-1, 0, 0]}},
        {"id": "s2", "template": "shelf", "name": "Right", "active": false},
        {"id": "p", "name": "Player", "components": [{"type": "Gadget", "fields": {
            "points": [{"ref": "s1/in/lid"}, {"ref": "s2/in/lid"}], "peer": {"ref": "s2"}}}]}]})");
    auto room = catalogue->loadNow<SceneAsset>("room");
    // This refers to the scene held by the asset, so "room" has to stay in scope while the content
    // is examined.
    const Scene& content = room->content();
    GameObject* left = content.find("Left");
    GameObject* right = content.find("Right");
    ASSERT_TRUE(left && right);
    // The id given in the scene replaces the template root's own "s". Inner ids are joined to it
    // at each level of nesting: "s1" + "in" + "lid" gives "s1/in/lid".
    EXPECT_EQ(left->fileId(), "s1");
    EXPECT_EQ(content.find("Left/Box")->fileId(), "s1/in");
    EXPECT_EQ(content.find("Right/Box/Lid")->fileId(), "s2/in/lid");
    // Being inactive is no reason to skip binding: the references of this copy are checked below
    // like those of the active one.
    EXPECT_FALSE(right->activeSelf());
    EXPECT_EQ(left->transform().localPosition(), vec3(-1, 0, 0));
    // Inside each copy the template's own references point into that copy.
    EXPECT_EQ(left->getComponent<Gadget>()->point.get(), content.find("Left/Box/Lid")->transform().root()->find("Box/Lid"));
    // The file refers to an object, "in", and the type of the field picks the component on it,
    // here the Gadget of the nested crate.
    EXPECT_EQ(right->getComponent<Gadget>()->peer.get(), content.find("Right/Box")->getComponent<Gadget>());
    auto* player = content.find("Player")->getComponent<Gadget>();
    // Stops the test here if the size is wrong, because the next lines index the list.
    ASSERT_EQ(player->points.size(), 2u);
    EXPECT_EQ(player->points[0].get(), &content.find("Left/Box/Lid")->transform());
    EXPECT_EQ(player->points[1].get(), &content.find("Right/Box/Lid")->transform());
    // "s2" is the root of the right shelf, so this is the shelf's own Gadget and not the one on
    // the crate inside it.
    EXPECT_EQ(player->peer.get(), right->getComponent<Gadget>());
}

TEST_F(SceneFileTest, ObjectsOfTheFileKeepTheirPropertiesAndOrder) {
    // The scene's name differs from its catalogue key "s", so a loader that mixed up the two would
    // be noticed. The children have no ids, which are needed only where something refers to an
    // object.
    asset("s", AssetType::Scene, "scenes/s.json", R"({"name": "Room", "objects": [
        {"id": "a", "name": "A", "tag": "Player", "layer": "UI", "active": false,
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [{"type": "Marker", "enabled": false}, {"type": "Gadget"}],
         "children": [{"name": "A1"}, {"name": "A2"}]},
        {"name": "B", "layer": 8}]})");
    auto s = catalogue->loadNow<SceneAsset>("s");
    EXPECT_EQ(s->name(), "Room");
    const Scene& c = s->content();
    // Only "A" and "B" count; the two children of "A" hang below their parent and are not roots.
    ASSERT_EQ(c.rootTransforms().size(), 2u);
    GameObject* a = c.find("A");
    EXPECT_EQ(a->tag(), "Player");
    // The name is turned into the layer's number and not its place among the named layers: "UI" is
    // fifth in the list that the unknown layer message prints, index 4, yet its number is 5.
    EXPECT_EQ(a->layer(), 5);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform().localScale(), vec3(2));
    // Index 0 is the first component listed in the file, so the transform takes no place in this
    // list. The next line confirms that it is the Marker.
    EXPECT_FALSE(a->components()[0]->enabled());
    EXPECT_TRUE(dynamic_cast<Marker*>(a->components()[0].get()));
    // Children count from zero, so index 1 must be the second one listed.
    EXPECT_EQ(a->transform().child(1)->gameObject()->name(), "A2");
    EXPECT_EQ(c.find("B")->layer(), 8);
    EXPECT_EQ(c.find("B")->name(), "B");
}

TEST_F(SceneFileTest, LineAndColumnCountFromOne) {
    EXPECT_EQ(lineAndColumn("ab\ncd", 0), (std::pair<size_t, size_t>{1, 1}));
    EXPECT_EQ(lineAndColumn("ab\ncd", 4), (std::pair<size_t, size_t>{2, 2}));
}

}  // namespace
