/*
 * Builds a scene from parsed JSON in three passes over one Build: object makes the tree and queues
 * component lists, components adds the components and queues their values, and fields writes those
 * values. The queues hold pointers into the document, which must therefore live unchanged until
 * fields ends. A fault throws out of the build, and the half-made scene goes with the Build that
 * owns it. readScene and readTemplate share all this and differ in the top-level entries they
 * accept and the asset they wrap the scene in.
 */
#include "engine/data/SceneReader.h"

#include "engine/core/Engine.h"
#include "engine/data/DataError.h"
#include "engine/data/FileReadContext.h"
#include "engine/data/JsonText.h"
#include "engine/data/NameHints.h"
#include "engine/data/ObjectCopier.h"
#include "engine/data/FieldJson.h"

#include <span>
#include <string_view>

namespace engine {

namespace {

// An object with "template" goes to instance before this list is consulted. The entry still
// matters for hints: it stands among the names that a misspelt one, such as "templat", is compared
// with.
constexpr std::string_view kObjectKeys[] = {"id", "name", "tag", "layer", "active",
                                                                 "transform", "components", "children", "template"};
// "components" and "children" are left out because a copy takes both from its template; writing
// either beside "template" is reported as an unknown entry.
constexpr std::string_view kInstanceKeys[] = {"id", "template", "name", "tag", "layer", "active",
                                                                   "transform"};
constexpr std::string_view kTransformKeys[] = {"position", "rotation", "scale"};
constexpr std::string_view kComponentKeys[] = {"type", "enabled", "fields"};

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string hintOf(std::span<const std::string_view> known, std::string_view name) {
    return closestHint(std::vector<std::string>(known.begin(), known.end()), name);
}

// Offers as hints only the types that components() would accept, so the two tests on kind and
// create have to stay in step.
std::vector<std::string> componentNames() {
    std::vector<std::string> names;
    for (const TypeInfo* t : TypeRegistry::instance().all())
        if (t->kind == TypeInfo::Kind::Component && t->create) names.push_back(t->name);
    return names;
}

// One build of one file.
class Build {
public:
    Build(Engine& engine, AssetResolver& assets, std::string file, std::string sceneName)
        : file_(std::move(file)),
          scene_(std::make_unique<Scene>(engine, std::move(sceneName), true)),
          context_(assets) {}

    // Joins file, place and fault: "a.json", "objects[2]" and "expected an object" give "a.json:
    // objects[2]: expected an object". An empty place leaves out its colon too. As it never
    // returns, callers may use the value they have just checked without an else.
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw DataError(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
    }

    static std::string describe(const GameObject& go) {
        std::string s = "object " + inQuotes(go.path());
        if (!go.fileId().empty()) s += " (id " + inQuotes(go.fileId()) + ")";
        return s;
    }

    void checkKeys(const Json& j, std::span<const std::string_view> known, const std::string& where,
                   const char* what) const {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = false;
            for (auto k : known) ok = ok || k == it.key();
            if (!ok) fail(where, "unknown " + std::string(what) + " entry " + inQuotes(it.key()) + hintOf(known, it.key()));
        }
    }

    // Works depth first: an object exists before its children are made, so each child gets a live
    // parent. Errors name the place in the file (where) until the object is made, and its path and
    // id (at) from then on.
    GameObject* object(const Json& j, Transform* parent, const std::string& where) {
        if (!j.is_object()) fail(where, "expected an object, got " + shortDump(j));
        if (j.contains("template")) return instance(j, parent, where);
        checkKeys(j, kObjectKeys, where, "object");
        GameObject* go = make(j, parent, where);
        std::string at = describe(*go);
        if (auto c = j.find("components"); c != j.end()) {
            if (!c->is_array()) fail(at, "\"components\": expected a list, got " + shortDump(*c));
            // The list is known to be an array from here on, so components() indexes it without
            // checking again. The pointer refers into the document; nothing is copied.
            pending_.push_back({go, &*c});
        }
        if (auto ch = j.find("children"); ch != j.end()) {
            if (!ch->is_array()) fail(at, "\"children\": expected a list, got " + shortDump(*ch));
            for (size_t i = 0; i < ch->size(); ++i)
                object((*ch)[i], &go->transform(), at + ": children[" + std::to_string(i) + "]");
        }
        return go;
    }

    // Components first everywhere, then fields, so references may point anywhere in the file.
    void components() {
        // Template copies have no entry in this queue, since object returns through instance
        // before queuing; their components arrive with the copy.
        for (auto& p : pending_) {
            const std::string at = describe(*p.object);
            for (size_t i = 0; i < p.list->size(); ++i) {
                const Json& c = (*p.list)[i];
                std::string where = at + ": components[" + std::to_string(i) + "]";
                if (!c.is_object()) fail(where, "expected {\"type\": \"Name\", \"fields\": {...}}, got " + shortDump(c));
                checkKeys(c, kComponentKeys, where, "component");
                auto type = c.find("type");
                if (type == c.end() || !type->is_string()) fail(where, "expected \"type\": the component's name");
                const std::string& name = type->get_ref<const std::string&>();
                const TypeInfo* info = TypeRegistry::instance().find(name);
                if (!info || info->kind != TypeInfo::Kind::Component || !info->create)
                    fail(at, "unknown component " + inQuotes(name) + closestHint(componentNames(), name));
                std::unique_ptr<Component> made;
                try {
                    made = info->create();
                } catch (const std::exception& e) {
                    fail(at + ": " + name, std::string("cannot be made: ") + e.what());
                }
                // The object takes ownership, and added stays a plain pointer for the field pass.
                // Only create is inside the try, so its failure is reported with the component's
                // name.
                Component* added = p.object->addComponent(std::move(made));
                if (auto en = c.find("enabled"); en != c.end()) {
                    if (!en->is_boolean()) fail(at + ": " + name, "\"enabled\": expected true or false, got " + shortDump(*en));
                    added->setEnabled(en->get<bool>());
                }
                // A null pointer records that the file gave no "fields"; the pass over fields_
                // then skips the component, which keeps the values it was created with.
                fields_.push_back({p.object, added, info, c.contains("fields") ? &c["fields"] : nullptr});
            }
        }
    }

    void fields() {
        for (auto& f : fields_) {
            if (!f.values) continue;
            const std::string at = describe(*f.object) + ": " + f.type->name;
            if (!f.values->is_object()) fail(at, "\"fields\": expected an object of field values, got " + shortDump(*f.values));
            for (auto it = f.values->begin(); it != f.values->end(); ++it) {
                const FieldInfo* field = f.type->findField(it.key());
                if (!field) {
                    std::vector<std::string> names;
                    for (const FieldInfo* known : f.type->allFields()) names.push_back(known->name);
                    fail(at, "unknown field " + inQuotes(it.key()) + closestHint(std::move(names), it.key()));
                }
                // Tested before the read, so a field marked kRunTime is refused whatever its
                // value, even one equal to what it already holds.
                if (field->has(kRunTime)) fail(at + "." + field->name, "run-time state of the game; a file may not set it");
                try {
                    // The field's type writes straight into the component's memory. Whatever
                    // standard exception it throws becomes a DataError with the full place, in the
                    // form: object "P" (id "p"): Type.field: reason.
                    field->type->read(field->address(f.component), it.value(), context_);
                } catch (const std::exception& e) {
                    fail(at + "." + field->name, e.what());
                }
            }
        }
    }

    // Call it last: it leaves scene_ empty, and making an object needs scene_. Only the owning
    // pointer moves, so pointers to the scene's objects stay valid.
    std::unique_ptr<Scene> takeScene() { return std::move(scene_); }

private:
    struct PendingComponents {
        GameObject* object;
        const Json* list;
    };
    struct PendingFields {
        GameObject* object;
        Component* component;
        const TypeInfo* type;
        const Json* values;
    };

    // Keeps quoted values to 60 bytes: a dump of 61 becomes its first 57 and three dots. The
    // replace handler stops text that is not UTF-8 from throwing while an error is being put
    // together.
    static std::string shortDump(const Json& j) {
        std::string s = j.dump(-1, ' ', false, Json::error_handler_t::replace);
        return s.size() > 60 ? s.substr(0, 57) + "..." : s;
    }

    // Called before the objects are made, so the build stops before the scene outgrows the limit.
    // Exactly kMaxObjects objects pass; one more fails.
    void count(size_t more, const std::string& where) {
        objects_ += more;
        if (objects_ > SceneReader::kMaxObjects)
            fail(where, "more than " + std::to_string(SceneReader::kMaxObjects) + " objects, templates included");
    }

    // An empty result means that no id was given, which is why an empty text in the file is
    // refused. The slash is kept for template copies: if "x/lamp" were allowed as a plain id, it
    // could clash with the object "lamp" inside the copy "x".
    std::string id(const Json& j, const std::string& where) {
        auto it = j.find("id");
        if (it == j.end()) return {};
        if (!it->is_string() || it->get_ref<const std::string&>().empty())
            fail(where, "\"id\": expected a non-empty text, got " + shortDump(*it));
        const std::string& s = it->get_ref<const std::string&>();
        if (s.find('/') != std::string::npos) fail(where, "\"id\": " + inQuotes(s) + " may not contain '/'");
        return s;
    }

    // Name, tag, layer, active and transform, for plain objects and template copies.
    void common(GameObject& go, const Json& j, const std::string& where) {
        if (auto it = j.find("name"); it != j.end()) {
            if (!it->is_string()) fail(where, "\"name\": expected a text, got " + shortDump(*it));
            go.setName(it->get<std::string>());
        }
        // Taken after the name is set, so that the errors below show the object under the name the
        // file gives it.
        std::string at = describe(go);
        if (auto it = j.find("tag"); it != j.end()) {
            if (!it->is_string()) fail(at, "\"tag\": expected a text, got " + shortDump(*it));
            go.setTag(it->get<std::string>());
        }
        if (auto it = j.find("layer"); it != j.end()) {
            // 31 passes and 32 falls through to the error, as does 5.0, which JSON holds as a
            // floating-point number. Names are looked up while the file is read, so the layers
            // must have been named by then.
            if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 31) {
                go.setLayer(int(it->get<int64_t>()));
            } else if (it->is_string() && Layers::find(it->get<std::string>())) {
                go.setLayer(*Layers::find(it->get<std::string>()));
            } else {
                fail(at, "\"layer\": expected a layer number 0 to 31 or a layer name, got " + shortDump(*it));
            }
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (!it->is_boolean()) fail(at, "\"active\": expected true or false, got " + shortDump(*it));
            go.setActive(it->get<bool>());
        }
        if (auto it = j.find("transform"); it != j.end()) {
            if (!it->is_object()) fail(at, "\"transform\": expected {\"position\", \"rotation\", \"scale\"}, got " + shortDump(*it));
            checkKeys(*it, kTransformKeys, at + ": transform", "transform");
            Transform& t = go.transform();
            try {
                // Each value starts from what the object has now and is written back only after a
                // successful read. An entry left out keeps the present value, which for a template
                // copy is the template's.
                if (auto p = it->find("position"); p != it->end()) {
                    vec3 v = t.localPosition();
                    fieldType<vec3>().read(&v, *p, context_);
                    t.setLocalPosition(v);
                }
                if (auto r = it->find("rotation"); r != it->end()) {
                    quat q = t.localRotation();
                    fieldType<quat>().read(&q, *r, context_);
                    t.setLocalRotation(q);
                }
                if (auto s = it->find("scale"); s != it->end()) {
                    vec3 v = t.localScale();
                    fieldType<vec3>().read(&v, *s, context_);
                    t.setLocalScale(v);
                }
            } catch (const std::exception& e) {
                fail(at + ": transform", e.what());
            }
        }
    }

    // The limit and the id's form are checked before anything is created. The id is registered
    // after common has run, so the message about a repeated id shows the final name, and before
    // any field is read, so the context knows each id by then.
    GameObject* make(const Json& j, Transform* parent, const std::string& where) {
        count(1, where);
        std::string fileId = id(j, where);
        GameObject* go = scene_->createObject("GameObject", parent);
        go->setFileId(fileId);
        common(*go, j, where);
        if (!fileId.empty() && !context_.add(fileId, *go)) fail(describe(*go), "id " + inQuotes(fileId) + " is used twice");
        return go;
    }

    // {"id": "x", "template": "key", ...}: a copy of a template, its ids prefixed with "x/".
    GameObject* instance(const Json& j, Transform* parent, const std::string& where) {
        checkKeys(j, kInstanceKeys, where, "template copy");
        const Json& key = j["template"];
        if (!key.is_string()) fail(where, "\"template\": expected a template key, got " + shortDump(key));
        std::string fileId = id(j, where);
        std::shared_ptr<const ObjectTemplate> t;
        try {
            // resolveAsset returns an untyped pointer, so the type asked for and the type cast to
            // must be the same; the compiler cannot check it.
            t = std::static_pointer_cast<const ObjectTemplate>(
                context_.resolveAsset(key.get<std::string>(), typeid(ObjectTemplate)));
        } catch (const std::exception& e) {
            fail(where, std::string("\"template\": ") + e.what());
        }
        if (!t) fail(where, "\"template\": " + inQuotes(key.get<std::string>()) + " did not load");
        // The template's objects count towards the file's limit before the copy begins, so a few
        // lines naming large templates cannot go past it.
        count(countObjects(t->root()), where);
        ObjectCopier copier(*scene_);
        GameObject* go = copier.copy(t->root(), parent, fileId.empty() ? std::string() : fileId);
        // Finished before common runs, so the name, tag, layer, active state and transform given
        // in the file are laid over a complete copy.
        copier.finish();
        templates_.push_back(t);
        go->setFileId(fileId);
        common(*go, j, where);
        // Without an id of its own the copy gets no prefix, and neither it nor its inner objects
        // are registered. Several such copies of one template can therefore stand in a file
        // without their ids clashing.
        if (!fileId.empty()) {
            if (!context_.add(fileId, *go)) fail(describe(*go), "id " + inQuotes(fileId) + " is used twice");
            addIds(go->transform());
        }
        return go;
    }

    // Registers the objects below a copy's root, which the caller has already added. In a copy
    // "x", the template's "lamp" is entered as "x/lamp". An object without an id is passed over,
    // but its children are still visited.
    void addIds(Transform& t) {
        for (Transform* child : t.children()) {
            GameObject& go = *child->gameObject();
            if (!go.fileId().empty() && !context_.add(go.fileId(), go))
                fail(describe(go), "id " + inQuotes(go.fileId()) + " is used twice");
            addIds(*child);
        }
    }

    std::string file_;
    std::unique_ptr<Scene> scene_;
    FileReadContext context_;
    std::vector<PendingComponents> pending_;
    std::vector<PendingFields> fields_;
    std::vector<std::shared_ptr<const ObjectTemplate>> templates_;  // copied from; kept for the build
    size_t objects_ = 0;
};

// Checks what both kinds of file share. "format" may be missing; when present it must be the
// integer 1, so 1.0 and "1" are refused.
void checkFormat(const Json& doc, const std::string& file, std::span<const std::string_view> keys) {
    if (!doc.is_object()) throw DataError(file + ": expected a JSON object at the top");
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        bool ok = false;
        for (auto k : keys) ok = ok || k == it.key();
        if (!ok) throw DataError(file + ": unknown top-level entry " + inQuotes(it.key()) + hintOf(keys, it.key()));
    }
    if (auto f = doc.find("format"); f != doc.end() && !(f->is_number_integer() && f->get<int64_t>() == 1))
        throw DataError(file + ": \"format\": expected 1, got " + f->dump());
}

}  // namespace

SceneReader::SceneReader(Engine& engine, AssetResolver& assets) : engine_(&engine), assets_(&assets) {}

std::shared_ptr<const SceneAsset> SceneReader::readScene(const Json& doc, const std::string& key,
                                                         const std::string& fileName) {
    static constexpr std::string_view keys[] = {"format", "name", "objects"};
    checkFormat(doc, fileName, keys);
    std::string name = key;
    if (auto n = doc.find("name"); n != doc.end()) {
        if (!n->is_string()) throw DataError(fileName + ": \"name\": expected a text");
        name = n->get<std::string>();
    }
    Build build(*engine_, *assets_, fileName, name);
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) throw DataError(fileName + ": expected \"objects\": a list of objects");
    for (size_t i = 0; i < objects->size(); ++i) build.object((*objects)[i], nullptr, "objects[" + std::to_string(i) + "]");
    // Both passes run once, after the last object, because they work through queues that the whole
    // tree has filled.
    build.components();
    build.fields();
    return std::make_shared<SceneAsset>(key, name, build.takeScene());
}

std::shared_ptr<const ObjectTemplate> SceneReader::readTemplate(const Json& doc, const std::string& key,
                                                                const std::string& fileName) {
    static constexpr std::string_view keys[] = {"format", "root"};
    checkFormat(doc, fileName, keys);
    Build build(*engine_, *assets_, fileName, "template " + key);
    auto root = doc.find("root");
    if (root == doc.end()) throw DataError(fileName + ": expected \"root\": the template's top object");
    GameObject* go = build.object(*root, nullptr, "root");
    build.components();
    build.fields();
    // go points to an object inside the scene handed over beside it; the scene stays where it is
    // in memory, so the pointer remains good for as long as the template keeps it.
    return std::make_shared<ObjectTemplate>(key, build.takeScene(), go);
}

std::shared_ptr<const SceneAsset> SceneReader::readSceneText(std::string_view text, const std::string& key,
                                                             const std::string& fileName) {
    // The parsed document is a temporary that lives until readScene returns, which covers the
    // pointers the build keeps into it.
    return readScene(parseJsonText(text, fileName), key, fileName);
}

std::shared_ptr<const ObjectTemplate> SceneReader::readTemplateText(std::string_view text, const std::string& key,
                                                                    const std::string& fileName) {
    return readTemplate(parseJsonText(text, fileName), key, fileName);
}

}  // namespace engine
