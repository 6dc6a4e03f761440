#include "engine/core/Reflect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

std::shared_ptr<const void> ReadContext::resolveAsset(const std::string& key, std::type_index) {
    throw FieldError("asset \"" + key + "\" cannot be loaded here: there is no asset catalogue");
}

void ReadContext::checkAssetKey(const std::string& key, std::type_index) {
    throw FieldError("asset \"" + key + "\" cannot be checked here: there is no asset catalogue");
}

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

const MethodInfo* TypeInfo::findMethod(std::string_view n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return base ? base->findMethod(n) : nullptr;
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
    return closestNames(std::move(names), target, count);
}
}  // namespace

std::vector<std::string> closestNames(std::vector<std::string> names, std::string_view target, size_t count) {
    // Hints only need the start of a name; a 10 kB typo must not cost seconds.
    constexpr size_t kCompared = 64;
    target = target.substr(0, kCompared);
    std::vector<std::pair<size_t, size_t>> ranked;  // distance, index
    for (size_t i = 0; i < names.size(); ++i)
        ranked.emplace_back(editDistance(std::string_view(names[i]).substr(0, kCompared), target), i);
    std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<std::string> out;
    for (size_t i = 0; i < ranked.size() && i < count; ++i) out.push_back(std::move(names[ranked[i].second]));
    return out;
}

std::vector<std::string> TypeInfo::closestFields(std::string_view n, size_t count) const {
    std::vector<std::string> names;
    for (auto* f : allFields()) names.push_back(f->name);
    return closest(std::move(names), n, count);
}

std::vector<std::string> TypeInfo::closestMethods(std::string_view n, size_t count) const {
    std::vector<std::string> names;
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods) names.push_back(m.name);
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

void resetFields(const TypeInfo& type, void* self) {
    static const RemapTable none;
    for (const FieldInfo* f : type.allFields())
        if (f->initial) f->type->copy(f->address(self), f->initial.get(), none);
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
        if (f->has(kRunTime)) throw FieldError(f->name + ": run-time state of " + type.name + "; files may not set it");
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

Json FieldTraits<Color>::write(const void* v) const {
    auto& c = *static_cast<const Color*>(v);
    return Json::array({c.r, c.g, c.b, c.a});
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void FieldTraits<Color>::read(void* v, const Json& j, ReadContext&) const {
    constexpr const char* expected = "a colour: [r, g, b], [r, g, b, a] or \"#rrggbb\" / \"#rrggbbaa\"";
    auto& c = *static_cast<Color*>(v);
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') detail::wrongType(expected, j);
        float parts[4] = {1, 1, 1, 1};
        for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
            int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
            if (hi < 0 || lo < 0) detail::wrongType(expected, j);
            parts[k] = float(hi * 16 + lo) / 255.0f;
        }
        c = Color(parts[0], parts[1], parts[2], parts[3]);
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) detail::wrongType(expected, j);
    float parts[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) parts[i] = detail::readFloat(j[i], expected);
    c = Color(parts[0], parts[1], parts[2], parts[3]);
}

Json FieldTraits<LayerMask>::write(const void* v) const {
    const uint32_t bits = static_cast<const LayerMask*>(v)->bits;
    Json names = Json::array();
    for (int i = 0; i < 32; ++i) {
        if (!((bits >> i) & 1u)) continue;
        if (Layers::name(i).empty()) return bits;
        names.push_back(std::string(Layers::name(i)));
    }
    return names;
}

void FieldTraits<LayerMask>::read(void* v, const Json& j, ReadContext&) const {
    auto& mask = *static_cast<LayerMask*>(v);
    if (j.is_number_integer()) {
        if (j.is_number_unsigned()) {
            if (j.get<uint64_t>() > 0xFFFFFFFFull) detail::wrongType("a layer mask of 32 bits", j);
            mask = LayerMask(uint32_t(j.get<uint64_t>()));
            return;
        }
        int64_t x = j.get<int64_t>();
        if (x < std::numeric_limits<int32_t>::min()) detail::wrongType("a layer mask of 32 bits", j);
        mask = LayerMask(uint32_t(int32_t(x)));
        return;
    }
    auto layerOf = [](const Json& name) -> int {
        if (!name.is_string()) detail::wrongType("a layer name", name);
        if (auto layer = Layers::find(name.get_ref<const std::string&>())) return *layer;
        std::string known;
        for (int i = 0; i < 32; ++i)
            if (!Layers::name(i).empty()) known += (known.empty() ? "" : ", ") + std::string(Layers::name(i));
        throw FieldError("unknown layer \"" + name.get<std::string>() + "\" (layers: " + known + ")");
    };
    if (j.is_string()) {
        mask = LayerMask::of(layerOf(j));
        return;
    }
    if (!j.is_array()) detail::wrongType("a layer mask: an integer or a list of layer names", j);
    uint32_t bits = 0;
    for (auto& name : j) bits |= 1u << layerOf(name);
    mask = LayerMask(bits);
}

namespace detail {

float readFloat(const Json& j, const char* what) {
    if (!j.is_number()) wrongType(what, j);
    double d = j.get<double>();
    if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max())) wrongType(what, j);
    return float(d);
}

void wrongType(const char* expected, const Json& got) {
    // Texts made outside the parser may hold bad UTF-8; show them, do not throw.
    std::string shown = got.dump(-1, ' ', false, Json::error_handler_t::replace);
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
        double d = j[i].get<double>();
        if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max())) wrongType(what, j);
        v[i] = float(d);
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
