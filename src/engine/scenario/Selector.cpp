/*
 * Turns a selector string into a Selected, a handle that can be read, dumped or written.
 * Selector::resolve cuts the string into a head and dot parts: start finds the object, component
 * or static record the head names, and step moves on by one part, once for each part. Properties
 * carry get and set functions, while fields carry a type and a raw address into live storage, so a
 * Selected is good only while what it points at stays in place. Writing a reference comes back
 * into Selector through SelectorReadContext, as the reference's value is itself a selector. What
 * leads nowhere ends in a SelectorError.
 */
#include "engine/scenario/Selector.h"

#include "engine/scenario/FieldDump.h"
#include "engine/scenario/ScenarioScript.h"
#include "engine/data/FieldJson.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

namespace {

Json vecJson(vec3 v) { return Json::array({v.x, v.y, v.z}); }

// Takes exactly three entries, so a setter given [1, 2] throws before the transform is touched.
vec3 jsonVec(const Json& j) {
    if (!j.is_array() || j.size() != 3) throw SelectorError("expected [x, y, z], got " + j.dump());
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// Without a set argument the function stays empty, and Selected::write takes that to mean
// read-only.
Selected property(std::function<Json()> get, std::function<void(const Json&)> set = {}) {
    Selected s;
    s.kind = Selected::Kind::Property;
    s.get = std::move(get);
    s.set = std::move(set);
    return s;
}

// Element i of a vector property: position[1] is the height.
Selected element(const Selected& vector, size_t i, const std::string& part) {
    // The getter is copied because the lambda outlives the Selected it came from. Each read calls
    // it again, so the element follows the game, while the bounds are checked only here. A
    // property that is not an array gets the same error as an index that is too high.
    auto whole = vector.get;
    if (!whole().is_array() || i >= whole().size())
        throw SelectorError(fmt::format("\"{}\": index {} is past the end", part, i));
    // No setter is passed, so position[1] or position.y can be read but not set; a scenario sets
    // the whole vector.
    return property([whole, i] { return whole()[i]; });
}

// Splits at dots outside brackets and quotes: cars[2].speed gives "cars[2]" and "speed". Empty
// parts are kept, also for empty text, so that resolve can reject a selector such as Canvas/Menu.
// or one with two dots in a row.
std::vector<std::string> splitDots(const std::string& text) {
    std::vector<std::string> parts;
    std::string cur;
    int bracket = 0;
    bool quoted = false;
    for (char ch : text) {
        if (ch == '"') quoted = !quoted;
        if (!quoted && ch == '[') ++bracket;
        if (!quoted && ch == ']') --bracket;
        if (ch == '.' && bracket == 0 && !quoted) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    parts.push_back(cur);
    return parts;
}

// A ReadContext for `set`: references name objects by selector.
class SelectorReadContext : public ReadContext {
public:
    // Keeps a reference, so the Selector must outlive this context.
    explicit SelectorReadContext(const Selector& s) : selector_(s) {}
    GameObject* resolveObject(const Json& ref) override {
        GameObject* go = selector_.object(ref.at("ref").get<std::string>());
        if (!go) throw FieldError("no object " + ref.dump());
        return go;
    }
    // Finds the object first, then takes its first component of the wanted type or of a type based
    // on it. With no type given the first component will do, registered or not.
    Component* resolveComponent(const Json& ref, const TypeInfo* type) override {
        GameObject* go = resolveObject(ref);
        for (auto& c : go->components()) {
            const TypeInfo* t = TypeRegistry::instance().find(*c);
            if (!type || (t && t->isA(*type))) return c.get();
        }
        throw FieldError(fmt::format("{} has no {}", go->path(), type ? type->name : "component"));
    }

private:
    const Selector& selector_;
};

}  // namespace

// The order of the arguments matters: a is the value read from the game and b the one from the
// scenario, since only a may be a {"ref": ...} object that is compared with plain text.
bool scenarioEqual(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        // The margin never falls below 1e-5, which keeps comparisons near zero usable, and grows
        // with larger numbers: at 1000 it is 0.01, so 1000 equals 1000.005 but not 1000.05.
        return std::abs(x - y) <= 1e-5 * std::max({1.0, std::abs(x), std::abs(y)});
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!scenarioEqual(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object() && a.contains("ref") && b.is_string()) return a["ref"] == b;
    return a == b;
}

Json Selected::read() const {
    switch (kind) {
    case Kind::Field: return fieldType->write(address);
    case Kind::Property: return get();
    case Kind::Component: return writeFields(*type, component);
    // A static record has no instance, so its fields are addressed from null, as in dump and step.
    case Kind::Static: return writeFields(*type, nullptr);
    case Kind::Object: {
        Json out = {{"name", object->name()},
                    {"path", object->path()},
                    {"active", object->activeSelf()},
                    {"position", vecJson(object->transform().position())}};
        Json comps = Json::object();
        // Components are keyed by type name, and those whose type is not registered are left out.
        for (auto& c : object->components()) {
            const TypeInfo* t = TypeRegistry::instance().find(*c);
            if (t) comps[t->name] = writeFields(*t, c.get());
        }
        out["components"] = comps;
        return out;
    }
    }
    // Each Kind has returned by now; this only gives the function a value at its end.
    return nullptr;
}

// Has the same shape as read, but the ordered JSON keeps the order of insertion and the floats are
// shortened for printing.
OrderedJson Selected::dump() const {
    switch (kind) {
    case Kind::Field: return dumpField(*fieldType, address);
    case Kind::Property: return shortestFloats(get());
    case Kind::Component: return dumpFields(*type, static_cast<void*>(component));
    case Kind::Static: return dumpFields(*type, nullptr);
    case Kind::Object: {
        OrderedJson out = {{"name", object->name()},
                           {"path", object->path()},
                           {"active", object->activeSelf()},
                           {"position", shortestFloats(vecJson(object->transform().position()))}};
        OrderedJson comps = OrderedJson::object();
        for (auto& c : object->components()) {
            const TypeInfo* t = TypeRegistry::instance().find(*c);
            if (t) comps[t->name] = dumpFields(*t, static_cast<void*>(c.get()));
        }
        out["components"] = comps;
        return out;
    }
    }
    return nullptr;
}

// Objects, components and static records cannot be written as a whole. The run-time check also
// covers list entries, because step keeps the list's FieldInfo in field when it applies an index.
void Selected::write(const Json& value, Engine& engine) const {
    if (kind == Kind::Property) {
        if (!set) throw SelectorError("this property cannot be set");
        set(value);
        return;
    }
    if (kind != Kind::Field) throw SelectorError("only fields and properties can be set");
    if (field && field->has(kRunTime))
        throw SelectorError(field->name + " is run-time state of the game; a scenario may read it, not set it");
    // Works on a copy, as value is const. For a reference field the text Canvas/Menu becomes
    // {"ref": "Canvas/Menu"}, the form that SelectorReadContext looks up.
    Json v = value;
    // A reference field takes a selector as its value.
    if (v.is_string() && fieldType->name().find("reference") != std::string::npos) v = Json{{"ref", v}};
    Selector selector(engine);
    SelectorReadContext ctx(selector);
    // A FieldError is passed on as a SelectorError, so a failed lookup and a value that does not
    // fit reach the caller as the same type.
    try {
        fieldType->read(address, v, ctx);
    } catch (const FieldError& e) {
        throw SelectorError(e.what());
    }
}

// Searches the active scene before the persistent one, so an object of the running level wins over
// a kept one. An empty field name means that the type alone decides. A disabled component still
// matches, as only the object has to be active.
GameObject* Selector::findByType(const TypeInfo& type, const std::string& field, const Json& value) const {
    auto match = [&](Scene& scene) -> GameObject* {
        GameObject* found = nullptr;
        scene.forEachObject([&](GameObject& go) {
            // The walk goes on after a match, so this test is what keeps the first object found.
            if (found || !go.activeInHierarchy()) return;
            for (auto& c : go.components()) {
                const TypeInfo* t = TypeRegistry::instance().find(*c);
                // A type based on the wanted one matches too, so a selector may name a base type.
                if (!t || !t->isA(type)) continue;
                if (!field.empty()) {
                    const FieldInfo* f = t->findField(field);
                    if (!f || !scenarioEqual(f->type->write(f->address(c.get())), value)) continue;
                }
                found = &go;
                return;
            }
        });
        return found;
    };
    if (GameObject* go = match(engine_.activeScene())) return go;
    return match(engine_.persistentScene());
}

// Resolves the part before the first dot: #Type, a static record or an object path.
Selected Selector::start(const std::string& head) const {
    Selected s;
    if (!head.empty() && head[0] == '#') {
        std::string name = head.substr(1), field;
        Json value;
        // For #chapter1Loader[level=1] the '[' is at 14 and the '=' at 20 of the 23 characters
        // after '#', so field is "level" and value is parsed from the one character at 21.
        if (size_t open = name.find('['); open != std::string::npos) {
            size_t eq = name.find('=', open);
            if (name.back() != ']' || eq == std::string::npos)
                throw SelectorError(fmt::format("\"{}\": expected #Type[field=value]", head));
            field = name.substr(open + 1, eq - open - 1);
            value = parseScenarioValue(name.substr(eq + 1, name.size() - eq - 2));
            // Must come last, since the positions above count in the uncut name.
            name = name.substr(0, open);
        }
        const TypeInfo* type = TypeRegistry::instance().find(name);
        if (!type || type->kind != TypeInfo::Kind::Component) {
            auto hints = TypeRegistry::instance().closestNames(name, TypeInfo::Kind::Component, 1);
            throw SelectorError(fmt::format("\"{}\": no component type {}{}", head, name,
                                            hints.empty() ? "" : " (did you mean " + hints[0] + "?)"));
        }
        // Checked before the search, so that a misspelt field is reported as such and not as a
        // missing object.
        if (!field.empty() && !type->findField(field))
            throw SelectorError(fmt::format("\"{}\": {} has no field {}", head, name, field));
        GameObject* go = findByType(*type, field, value);
        if (!go) throw SelectorError(fmt::format("\"{}\": no active object carries {}", head, name));
        s.kind = Selected::Kind::Component;
        s.object = go;
        s.type = type;
        // findByType returns only the object, so the same test is run again to find which of its
        // components matched. The component's own type replaces the one named, which lets later
        // steps reach fields that a derived type adds.
        for (auto& c : go->components()) {
            const TypeInfo* t = TypeRegistry::instance().find(*c);
            if (t && t->isA(*type) &&
                (field.empty() || scenarioEqual(t->findField(field)->type->write(t->findField(field)->address(c.get())), value))) {
                s.component = c.get();
                s.type = t;
                break;
            }
        }
        return s;
    }
    // A static record wins over a root object of the same name. A head with a slash can only be an
    // object path.
    if (head.find('/') == std::string::npos) {
        if (const TypeInfo* t = TypeRegistry::instance().find(head); t && t->kind == TypeInfo::Kind::Static) {
            s.kind = Selected::Kind::Static;
            s.type = t;
            return s;
        }
    }
    GameObject* go = engine_.activeScene().find(head);
    if (!go) go = engine_.persistentScene().find(head);
    if (!go) throw SelectorError(fmt::format("\"{}\": no object at this path in the scene", head));
    s.kind = Selected::Kind::Object;
    s.object = go;
    return s;
}

// Moves from one Selected to the next by one part of the dot path. The name is looked up first,
// according to the kind of from; an index in brackets is then applied to the result at the label
// indexed. For cars[2] the name is "cars" and the index 2.
Selected Selector::step(const Selected& from, const std::string& part) const {
    std::string name = part;
    std::optional<size_t> index;
    if (size_t open = part.find('['); open != std::string::npos && part.back() == ']') {
        name = part.substr(0, open);
        try {
            index = std::stoul(part.substr(open + 1, part.size() - open - 2));
        } catch (...) {
            throw SelectorError(fmt::format("\"{}\": the index must be a whole number", part));
        }
    }
    Selected s = from;
    // Changes s only when the field exists, so a caller can try another component or fall back
    // after false.
    auto fieldOf = [&](const TypeInfo& type, void* self) -> bool {
        const FieldInfo* f = type.findField(name);
        if (!f) return false;
        s.kind = Selected::Kind::Field;
        s.fieldType = f->type;
        s.field = f;
        s.address = f->address(self);
        return true;
    };

    switch (from.kind) {
    case Selected::Kind::Object: {
        GameObject* go = from.object;
        Transform* t = &go->transform();
        if (name == "active" || name == "activeSelf")
            s = property([go] { return Json(go->activeSelf()); }, [go](const Json& v) { go->setActive(v.get<bool>()); });
        else if (name == "activeInHierarchy") s = property([go] { return Json(go->activeInHierarchy()); });
        else if (name == "name") s = property([go] { return Json(go->name()); });
        else if (name == "tag") s = property([go] { return Json(go->tag()); }, [go](const Json& v) { go->setTag(v.get<std::string>()); });
        else if (name == "layer") s = property([go] { return Json(go->layer()); });
        else if (name == "childCount") s = property([t] { return Json(t->childCount()); });
        else if (name == "transform") return from;
        else if (name == "position")
            s = property([t] { return vecJson(t->position()); }, [t](const Json& v) { t->setPosition(jsonVec(v)); });
        else if (name == "localPosition")
            s = property([t] { return vecJson(t->localPosition()); }, [t](const Json& v) { t->setLocalPosition(jsonVec(v)); });
        else if (name == "rotation" || name == "eulerAngles")
            s = property([t] { return vecJson(t->eulerAngles()); }, [t](const Json& v) { t->setEulerAngles(jsonVec(v)); });
        else if (name == "localRotation" || name == "localEulerAngles")
            s = property([t] { return vecJson(t->localEulerAngles()); }, [t](const Json& v) { t->setLocalEulerAngles(jsonVec(v)); });
        else if (name == "localScale" || name == "scale")
            s = property([t] { return vecJson(t->localScale()); }, [t](const Json& v) { t->setLocalScale(jsonVec(v)); });
        else {
            // Reached only when the name is none of the properties above, so those names hide
            // component types, fields and children that share them.
            const TypeInfo* type = TypeRegistry::instance().find(name);
            for (auto& c : go->components()) {
                const TypeInfo* ct = TypeRegistry::instance().find(*c);
                if (type && ct && ct->isA(*type)) {
                    s = Selected{};
                    s.kind = Selected::Kind::Component;
                    s.object = go;
                    s.component = c.get();
                    s.type = ct;
                    goto indexed;
                }
            }
            // The first component with such a field wins. To reach the same field on a later
            // component, the selector must name its type first.
            for (auto& c : go->components()) {
                const TypeInfo* ct = TypeRegistry::instance().find(*c);
                if (ct && fieldOf(*ct, c.get())) goto indexed;
            }
            // Children come last; a child hidden by a field or type of the same name can still be
            // reached with a slash in the object path.
            if (Transform* child = t->find(name)) {
                s = Selected{};
                s.object = child->gameObject();
                goto indexed;
            }
            throw SelectorError(fmt::format("{} has no property, component, field or child \"{}\"", go->path(), name));
        }
        break;
    }
    case Selected::Kind::Component: {
        Component* c = from.component;
        if (name == "enabled") {
            s = property([c] { return Json(c->enabled()); }, [c](const Json& v) { c->setEnabled(v.get<bool>()); });
            break;
        }
        if (name == "gameObject" || name == "transform") {
            s = Selected{};
            s.object = c->gameObject();
            break;
        }
        if (!fieldOf(*from.type, c)) {
            // Not a field: perhaps a property of the component's object (position, active...).
            Selected owner;
            owner.object = c->gameObject();
            // Passes part and not name, so that an index survives, as in #Rat.position[1]; the
            // inner step has then applied it already. The lookup also covers the object's other
            // components and its children. Its error is dropped, because the one below names the
            // component and can suggest a field.
            try {
                return step(owner, part);
            } catch (const SelectorError&) {
            }
            auto hints = from.type->closestFields(name, 1);
            throw SelectorError(fmt::format("{} has no field \"{}\"{}", from.type->name, name,
                                            hints.empty() ? "" : " (did you mean " + hints[0] + "?)"));
        }
        break;
    }
    case Selected::Kind::Static:
        if (!fieldOf(*from.type, nullptr)) throw SelectorError(fmt::format("{} has no field \"{}\"", from.type->name, name));
        break;
    case Selected::Kind::Field: {
        const FieldType* ft = from.fieldType;
        void* addr = from.address;
        // The number is taken now, not at each read, so the selector has to be resolved again to
        // see the list grow or shrink.
        if (ft->element() && (name == "count" || name == "length")) {
            size_t n = ft->size(addr);
            s = property([n] { return Json(n); });
            break;
        }
        // A record lies inside its owner's storage, so its fields are addressed from the field's
        // own address.
        if (const TypeInfo* rec = ft->record()) {
            if (!fieldOf(*rec, addr)) throw SelectorError(fmt::format("{} has no field \"{}\"", rec->name, name));
            break;
        }
        // A reference is followed to its target and the same part is applied there. A Transform
        // stands for its object, because position and the like are properties of the object. A
        // component goes on with its own registered type, which may be more derived than the
        // field's.
        if (Object* target = ft->target(addr)) {
            Selected via;
            if (auto* go = dynamic_cast<GameObject*>(target)) via.object = go;
            else if (auto* tr = dynamic_cast<Transform*>(target)) via.object = tr->gameObject();
            else if (auto* comp = dynamic_cast<Component*>(target)) {
                via.kind = Selected::Kind::Component;
                via.object = comp->gameObject();
                via.component = comp;
                via.type = TypeRegistry::instance().find(*comp);
                if (!via.type) throw SelectorError("the referenced component's type is not registered");
            }
            return step(via, part);
        }
        // With no target, the type's name tells an empty reference from a plain value such as a
        // number, which has nothing to step into.
        if (ft->name().find("reference") != std::string::npos)
            throw SelectorError(fmt::format("\"{}\": the reference is empty (its target is gone or was never set)", name));
        throw SelectorError(fmt::format("a {} has no field \"{}\"", ft->name(), name));
    }
    case Selected::Kind::Property:
        // One axis of a vector property: Kitten.position.z is position[2].
        if (name == "x" || name == "y" || name == "z") return element(from, size_t(name[0] - 'x'), part);
        throw SelectorError(fmt::format("a property has no field \"{}\"", name));
    }

indexed:
    if (index && s.kind == Selected::Kind::Property) return element(s, *index, part);
    if (index) {
        // Rejects an index on an object, a component or a field that is not a list. Indexes start
        // at 0, so a list of 3 entries takes 0 to 2.
        if (s.kind != Selected::Kind::Field || !s.fieldType->element())
            throw SelectorError(fmt::format("\"{}\" is not a list", name));
        size_t n = s.fieldType->size(s.address);
        if (*index >= n) throw SelectorError(fmt::format("\"{}\": index {} is past the end ({} entries)", part, *index, n));
        // The address has to move before the type does, because at() belongs to the list's type
        // and needs the list's address.
        s.address = s.fieldType->at(s.address, *index);
        s.fieldType = s.fieldType->element();
    }
    return s;
}

// Splits the selector into head and dot path and walks it from left to right. Without a dot the
// head alone is the result.
Selected Selector::resolve(const std::string& selector) const {
    // The object path ends at the first dot after its last slash.
    size_t slash = selector.rfind('/');
    // Starting at the last slash keeps dots in earlier path names out of the way: A.b/C.active has
    // the head A.b/C.
    size_t dot = selector.find('.', slash == std::string::npos ? 0 : slash);
    std::string head = selector.substr(0, dot);
    // "#Type[field=1.5]" keeps the dot inside its brackets.
    if (size_t open = head.find('['); open != std::string::npos && head.find(']', open) == std::string::npos) {
        // In #Type[field=1.5].speed the first dot lies inside the brackets, so the search starts
        // again after the ']'. If there is none, the whole text goes to start as the head.
        size_t close = selector.find(']', open);
        dot = close == std::string::npos ? std::string::npos : selector.find('.', close);
        head = selector.substr(0, dot);
    }
    Selected s = start(head);
    if (dot == std::string::npos) return s;
    for (const std::string& part : splitDots(selector.substr(dot + 1))) {
        if (part.empty()) throw SelectorError(fmt::format("\"{}\": empty name in the dot path", selector));
        s = step(s, part);
    }
    return s;
}

// Accepts an object, a component, which gives its owner, or a field holding a reference.
// Properties and static records carry no object and are refused, and so is a reference that is not
// set.
GameObject* Selector::object(const std::string& selector) const {
    Selected s = resolve(selector);
    if (s.kind == Selected::Kind::Field) {
        if (Object* t = s.fieldType->target(s.address)) {
            if (auto* go = dynamic_cast<GameObject*>(t)) return go;
            if (auto* tr = dynamic_cast<Transform*>(t)) return tr->gameObject();
            if (auto* c = dynamic_cast<Component*>(t)) return c->gameObject();
        }
        throw SelectorError(fmt::format("\"{}\" is not an object or a reference to one", selector));
    }
    if (!s.object) throw SelectorError(fmt::format("\"{}\" is not an object", selector));
    return s.object;
}

}  // namespace engine
