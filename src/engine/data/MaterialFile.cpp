/*
 * Builds a Material from its JSON object, reading the values through the field types used for
 * reflected fields. Pictures are not loaded here: materialTexturePath tells the caller which one
 * is wanted, and materialFromJson takes the decoded Image.
 */
#include "engine/data/MaterialFile.h"

#include "engine/data/DataError.h"
#include "engine/data/FieldJson.h"

namespace engine {

namespace {
// Reads nothing but values; a material names no objects.
class NoReferences : public ReadContext {
public:
    GameObject* resolveObject(const Json&) override { throw FieldError("a material cannot name objects"); }
    Component* resolveComponent(const Json&, const TypeInfo*) override {
        throw FieldError("a material cannot name components");
    }
};
}  // namespace

// A missing, null or wrongly typed texture gives nullopt alike; materialFromJson is the one that
// reports the wrong type.
std::optional<std::string> materialTexturePath(const Json& json) {
    if (!json.is_object() || !json.contains("texture")) return std::nullopt;
    const Json& t = json["texture"];
    if (!t.is_string()) return std::nullopt;
    return t.get<std::string>();
}

std::shared_ptr<const Material> materialFromJson(std::string key, const Json& json, std::shared_ptr<const Image> texture) {
    if (!json.is_object()) throw DataError("expected an object with \"color\", \"texture\" and \"transparent\"");
    auto m = std::make_shared<Material>();
    m->name = std::move(key);
    NoReferences ctx;
    for (auto it = json.begin(); it != json.end(); ++it) {
        try {
            if (it.key() == "color") fieldType<Color>().read(&m->color, it.value(), ctx);
            else if (it.key() == "transparent") fieldType<bool>().read(&m->transparent, it.value(), ctx);
            else if (it.key() == "texture") {
                // Only the type is checked, as the picture itself comes in through the texture
                // parameter.
                if (!it.value().is_string() && !it.value().is_null()) detail::wrongType("a picture path or null", it.value());
            } else if (it.key() != "format")
                throw FieldError("unknown entry (expected \"color\", \"texture\" or \"transparent\")");
        } catch (const FieldError& e) {
            // Puts the entry's name in front, as the FieldError itself does not know it.
            throw DataError("\"" + it.key() + "\": " + e.what());
        }
    }
    m->texture = std::move(texture);
    return m;
}

}  // namespace engine
