/*
 * Saves a template field as its catalogue key and loads it by resolving that key to a shared
 * template, which the field then holds.
 */
#include "engine/data/TemplateRef.h"
#include "engine/data/FieldJson.h"

namespace engine {

const std::string& TemplateRef::key() const {
    // The result is a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    return template_ ? template_->key() : none;
}

Json FieldTraits<TemplateRef>::write(const void* v) const {
    auto& r = *static_cast<const TemplateRef*>(v);
    // The explicit Json(nullptr) gives both branches one type; an unset reference is written as
    // null, which read turns back into an empty one.
    return r ? Json{{"template", r.key()}} : Json(nullptr);
}

void FieldTraits<TemplateRef>::read(void* v, const Json& j, ReadContext& ctx) const {
    auto& r = *static_cast<TemplateRef*>(v);
    if (j.is_null()) {
        r = TemplateRef();
        return;
    }
    if (!j.is_object() || j.size() != 1 || !j.contains("template") || !j["template"].is_string())
        detail::wrongType("{\"template\": \"key\"} or null", j);
    r = TemplateRef(std::static_pointer_cast<const ObjectTemplate>(
        ctx.resolveAsset(j["template"].get<std::string>(), typeid(ObjectTemplate))));
}

}  // namespace engine
