/*
 * Turns a sprite's pixel rectangle into texture coordinates and stores sprite fields by reference:
 * writing keeps the atlas key and sprite name, and reading resolves the atlas through the context,
 * then looks the name up.
 */
#include "engine/data/Sprite.h"

#include "engine/data/FieldJson.h"
#include "engine/data/SpriteAtlas.h"

namespace engine {

vec2 Sprite::uvMin() const {
    if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0};
    return {float(x) / float(texture->width), float(y) / float(texture->height)};
}

// The far edge is start plus size: x 64 and width 32 in a picture 128 wide give 96 / 128 = 0.75.
// Without a usable picture the two corners span 0 to 1.
vec2 Sprite::uvMax() const {
    if (!texture || texture->width <= 0 || texture->height <= 0) return {1, 1};
    return {float(x + width) / float(texture->width), float(y + height) / float(texture->height)};
}

Json FieldTraits<std::shared_ptr<const Sprite>>::write(const void* v) const {
    auto& s = *static_cast<const std::shared_ptr<const Sprite>*>(v);
    if (!s) return nullptr;
    return Json{{"asset", s->atlasKey}, {"sprite", s->name}};
}

void FieldTraits<std::shared_ptr<const Sprite>>::read(void* v, const Json& j, ReadContext& ctx) const {
    auto& out = *static_cast<std::shared_ptr<const Sprite>*>(v);
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_object() || j.size() != 2 || !j.contains("asset") || !j["asset"].is_string() || !j.contains("sprite") ||
        !j["sprite"].is_string())
        detail::wrongType("{\"asset\": \"atlas-key\", \"sprite\": \"name\"} or null", j);
    const std::string& key = j["asset"].get_ref<const std::string&>();
    const std::string& name = j["sprite"].get_ref<const std::string&>();
    auto atlas = std::static_pointer_cast<const SpriteAtlas>(ctx.resolveAsset(key, typeid(SpriteAtlas)));
    auto sprite = atlas ? atlas->find(name) : nullptr;
    // A null atlas ends in this error too. The field is assigned only afterwards, so it keeps its
    // earlier sprite when this throws.
    if (!sprite) throw FieldError("sprite atlas \"" + key + "\" has no sprite \"" + name + "\"");
    out = std::move(sprite);
}

}  // namespace engine
