/*
 * Resolves the references found while a file's fields are read. Objects are entered by id through
 * add, and a reference finds only what has been entered by then, so the objects of a file must be
 * added before fields that point at them are read. Object and component references share target,
 * which checks the shape and finds the object; asset keys go on to the resolver, which must
 * outlive this context.
 */
#include "engine/data/FileReadContext.h"

#include "engine/data/NameHints.h"
#include "engine/data/SceneReader.h"
#include "engine/data/FieldJson.h"

#include <algorithm>

namespace engine {

// Null for an unknown id; target turns that into an error with a suggestion.
GameObject* FileReadContext::find(const std::string& id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

// Finds the object or throws. Keys other than the permitted ones are errors, so a misspelt
// "component" is reported instead of being ignored, and an object reference may not name a
// component at all.
GameObject& FileReadContext::target(const Json& ref, bool componentAllowed) {
    const char* shape = componentAllowed ? "{\"ref\": \"object-id\", \"component\": \"Type\"}" : "{\"ref\": \"object-id\"}";
    if (!ref.is_object()) detail::wrongType(shape, ref);
    for (auto it = ref.begin(); it != ref.end(); ++it)
        if (it.key() != "ref" && !(componentAllowed && it.key() == "component")) detail::wrongType(shape, ref);
    auto id = ref.find("ref");
    if (id == ref.end() || !id->is_string()) detail::wrongType(shape, ref);
    if (GameObject* go = find(id->get<std::string>())) return *go;
    // Suggest the nearest ids of the file.
    std::vector<std::string> names;
    for (auto& [k, v] : ids_) names.push_back(k);
    const std::string& wanted = id->get_ref<const std::string&>();
    // The map has no fixed order; sorting gives the hint the same input on every run.
    std::sort(names.begin(), names.end());
    throw FieldError("no object has id \"" + wanted + "\"" + closestHint(std::move(names), wanted, 1));
}

GameObject* FileReadContext::resolveObject(const Json& ref) { return &target(ref, false); }

// type is what the field asks for and may be null, in which case the reference has to name the
// component type itself.
Component* FileReadContext::resolveComponent(const Json& ref, const TypeInfo* type) {
    GameObject& go = target(ref, true);
    const TypeInfo* wanted = type;
    auto named = ref.find("component");
    if (named != ref.end()) {
        if (!named->is_string()) detail::wrongType("a component type name", *named);
        const TypeInfo* t = TypeRegistry::instance().find(named->get<std::string>());
        if (!t || t->kind != TypeInfo::Kind::Component) {
            std::vector<std::string> names;
            for (const TypeInfo* known : TypeRegistry::instance().all())
                if (known->kind == TypeInfo::Kind::Component) names.push_back(known->name);
            throw FieldError("unknown component type \"" + named->get<std::string>() + "\"" +
                             closestHint(std::move(names), named->get<std::string>(), 1));
        }
        // The file may narrow the field's type but not leave it: the named type must be the same
        // or derived from it. From here on the search uses the narrower one.
        if (type && !t->isA(*type))
            throw FieldError("a " + t->name + " is not a " + type->name);
        wanted = t;
    }
    if (!wanted) throw FieldError("say which component: {\"ref\": \"" + ref["ref"].get<std::string>() +
                                  "\", \"component\": \"Type\"}");
    // The first match in the object's own order wins, so with two components of a fitting type the
    // later one cannot be reached this way. A derived type matches too, and components of
    // unregistered types are passed over.
    for (auto& c : go.components()) {
        const TypeInfo* t = TypeRegistry::instance().find(*c);
        if (t && t->isA(*wanted)) return c.get();
    }
    throw FieldError("object \"" + go.path() + "\" has no " + wanted->name + " component");
}

std::shared_ptr<const void> FileReadContext::resolveAsset(const std::string& key, std::type_index type) {
    return assets_->resolveAsset(key, type);
}

void FileReadContext::checkAssetKey(const std::string& key, std::type_index type) { assets_->checkAssetKey(key, type); }

}  // namespace engine
