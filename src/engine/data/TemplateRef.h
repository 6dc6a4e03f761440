#pragma once
// TemplateRef: a field naming an object template. In files
// {"template": "key"} (a catalogue key of type template), or null for none.
// The template is loaded with the file that names it and kept while the
// field (or any copy of it) holds it.

#include "engine/core/Reflect.h"
#include "engine/data/ObjectTemplate.h"

#include <memory>
#include <string>

namespace engine {

class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::shared_ptr<const ObjectTemplate> t) : template_(std::move(t)) {}

    explicit operator bool() const { return bool(template_); }
    const ObjectTemplate* get() const { return template_.get(); }
    const ObjectTemplate* operator->() const { return template_.get(); }
    const ObjectTemplate& operator*() const { return *template_; }
    const std::shared_ptr<const ObjectTemplate>& shared() const { return template_; }
    // The template's catalogue key; empty when none.
    const std::string& key() const;

    friend bool operator==(const TemplateRef& a, const TemplateRef& b) { return a.template_ == b.template_; }

private:
    std::shared_ptr<const ObjectTemplate> template_;
};

template <>
struct FieldTraits<TemplateRef> : SimpleFieldType<TemplateRef> {
    std::string name() const override { return "object template"; }
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext& ctx) const override;
};

}  // namespace engine
