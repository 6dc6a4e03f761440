#include "engine/core/Reflect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

std::vector<const FieldInfo*> TypeInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->allFields();
    for (auto& f : fields) out.push_back(&f);
    return out;
}

const FieldInfo* TypeInfo::findField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return base ? base->findField(n) : nullptr;
}

size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t sub = prev[j - 1] + (std::tolower((unsigned char)a[i - 1]) != std::tolower((unsigned char)b[j - 1]));
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, sub});
        }
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

namespace {
std::vector<std::string> closest(std::vector<std::string> names, std::string_view target, size_t count) {
    std::stable_sort(names.begin(), names.end(), [&](const std::string& x, const std::string& y) {
        return editDistance(x, target) < editDistance(y, target);
    });
    if (names.size() > count) names.resize(count);
    return names;
}
}  // namespace

std::vector<std::string> TypeInfo::closestFields(std::string_view n, size_t count) const {
    std::vector<std::string> names;
    for (auto* f : allFields()) names.push_back(f->name);
    return closest(std::move(names), n, count);
}

bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

TypeRegistry& TypeRegistry::instance() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::add(std::string name, TypeInfo::Kind kind, std::type_index type) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->kind = kind;
    info->type = type;
    types_.push_back(std::move(info));
    return *types_.back();
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (auto& t : types_)
        if (t->name == name) return t.get();
    return nullptr;
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
    for (auto& t : types_)
        if (t->type == type) return t.get();
    return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
    std::vector<const TypeInfo*> out;
    for (auto& t : types_) out.push_back(t.get());
    return out;
}

std::vector<std::string> TypeRegistry::closestNames(std::string_view name, TypeInfo::Kind kind, size_t count) const {
    std::vector<std::string> names;
    for (auto& t : types_)
        if (t->kind == kind) names.push_back(t->name);
    return closest(std::move(names), name, count);
}

void copyFields(const TypeInfo& type, void* dst, const void* src, const RemapTable& remap) {
    for (const FieldInfo* f : type.allFields())
        f->type->copy(f->address(dst), f->address(const_cast<void*>(src)), remap);
}

Json writeFields(const TypeInfo& type, const void* self) {
    Json out = Json::object();
    for (const FieldInfo* f : type.allFields()) out[f->name] = f->type->write(f->address(const_cast<void*>(self)));
    return out;
}

void readRecord(const TypeInfo& type, void* self, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) detail::wrongType(("a " + type.name + " record").c_str(), j);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = type.findField(it.key());
        if (!f) {
            auto hints = type.closestFields(it.key());
            std::string hint = hints.empty() ? "" : " (did you mean \"" + hints.front() + "\"?)";
            throw FieldError("unknown field \"" + it.key() + "\" of " + type.name + hint);
        }
        try {
            f->type->read(f->address(self), it.value(), ctx);
        } catch (const FieldError& e) {
            throw FieldError(f->name + ": " + e.what());
        }
    }
}

void FieldTraits<int>::read(void* v, const Json& j, ReadContext&) const {
    if (j.is_number_integer()) {
        auto x = j.get<int64_t>();
        if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max())
            throw FieldError("expected a 32-bit integer, got " + j.dump());
        *static_cast<int*>(v) = int(x);
        return;
    }
    if (j.is_number_float()) {
        double d = j.get<double>();
        if (std::floor(d) == d && std::abs(d) < 2147483648.0) {
            *static_cast<int*>(v) = int(d);
            return;
        }
    }
    detail::wrongType("an integer", j);
}

namespace detail {

void wrongType(const char* expected, const Json& got) {
    std::string shown = got.dump();
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    throw FieldError(std::string("expected ") + expected + ", got " + shown);
}

Json writeVec(const float* v, int n) {
    Json out = Json::array();
    for (int i = 0; i < n; ++i) out.push_back(v[i]);
    return out;
}

void readVec(float* v, int n, const Json& j, const char* what) {
    if (!j.is_array() || int(j.size()) != n) wrongType(what, j);
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) wrongType(what, j);
        v[i] = j[i].get<float>();
    }
}

std::string objectPath(const Object* target) {
    if (auto* go = dynamic_cast<const GameObject*>(target)) return go->path();
    if (auto* t = dynamic_cast<const Transform*>(target)) return t->gameObject()->path();
    if (auto* c = dynamic_cast<const Component*>(target)) {
        const TypeInfo* info = TypeRegistry::instance().find(*c);
        return c->gameObject()->path() + (info ? ":" + info->name : "");
    }
    return "";
}

}  // namespace detail

}  // namespace engine
