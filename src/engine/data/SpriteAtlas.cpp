/*
 * Builds an atlas from parsed JSON and an already decoded picture, and reads and writes fields
 * that refer to one by key. Building checks each rectangle against the picture before making a
 * sprite of it, and the first fault throws, so no partly filled atlas is returned. Each sprite
 * carries the atlas key and shares the picture, which is what lets a sprite be drawn or saved
 * without its atlas at hand.
 */
#include "engine/data/SpriteAtlas.h"

#include "engine/data/DataError.h"
#include "engine/data/FieldJson.h"

namespace engine {

std::shared_ptr<const SpriteAtlas> SpriteAtlas::fromJson(std::string key, const Json& json,
                                                         std::shared_ptr<const Image> image) {
    if (!json.is_object()) throw DataError("expected an object with \"image\" and \"sprites\"");
    // "format" is let through but not used here; other unknown names are refused, so a misspelt
    // entry is reported instead of ignored.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "image" && it.key() != "sprites" && it.key() != "format")
            throw DataError("unknown entry \"" + it.key() + "\" (expected \"image\" and \"sprites\")");
    if (!image) throw DataError("the atlas has no picture");
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->key_ = std::move(key);
    // Copied, not moved: the loop below still needs image for its bounds checks and for every
    // sprite's texture.
    atlas->image_ = image;
    const Json* sprites = json.contains("sprites") ? &json["sprites"] : nullptr;
    if (!sprites || !sprites->is_object()) throw DataError("\"sprites\": expected an object of name: [x, y, width, height]");
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
        const Json& r = it.value();
        auto bad = [&](const std::string& why) {
            return DataError("sprite \"" + it.key() + "\": " + why);
        };
        if (!r.is_array() || r.size() != 4) throw bad("expected [x, y, width, height] in pixels");
        int64_t v[4];
        for (int i = 0; i < 4; ++i) {
            if (!r[i].is_number_integer()) throw bad("expected [x, y, width, height] in whole pixels");
            v[i] = r[i].get<int64_t>();
        }
        // Corners may touch the picture's far edges: [64, 0, 32, 48] fits a 96x48 picture, since
        // 64 + 32 is not greater than 96. Empty rectangles are refused.
        if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0 || v[0] + v[2] > image->width || v[1] + v[3] > image->height)
            throw bad("rectangle [" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) +
                      ", " + std::to_string(v[3]) + "] does not lie inside the " + std::to_string(image->width) + "x" +
                      std::to_string(image->height) + " picture");
        auto s = std::make_shared<Sprite>();
        s->name = it.key();
        s->atlasKey = atlas->key_;
        s->texture = image;
        s->x = int(v[0]);
        s->y = int(v[1]);
        s->width = int(v[2]);
        s->height = int(v[3]);
        atlas->sprites_.push_back(std::move(s));
    }
    return atlas;
}

std::shared_ptr<const Sprite> SpriteAtlas::find(std::string_view name) const {
    // A linear scan with an exact, case-sensitive match.
    for (auto& s : sprites_)
        if (s->name == name) return s;
    return nullptr;
}

Json FieldTraits<std::shared_ptr<const SpriteAtlas>>::write(const void* v) const {
    auto& a = *static_cast<const std::shared_ptr<const SpriteAtlas>*>(v);
    return a ? Json{{"asset", a->key()}} : Json(nullptr);
}

void FieldTraits<std::shared_ptr<const SpriteAtlas>>::read(void* v, const Json& j, ReadContext& ctx) const {
    auto& out = *static_cast<std::shared_ptr<const SpriteAtlas>*>(v);
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("asset") || !j["asset"].is_string())
        detail::wrongType("{\"asset\": \"atlas-key\"} or null", j);
    // The cast is unchecked; it relies on the type passed to resolveAsset matching the one cast
    // to.
    out = std::static_pointer_cast<const SpriteAtlas>(
        ctx.resolveAsset(j["asset"].get<std::string>(), typeid(SpriteAtlas)));
}

}  // namespace engine
