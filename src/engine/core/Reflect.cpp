/*
 * Answers questions about registered types: which fields and methods a type has along its chain of
 * bases, which type goes by a name or C++ type, and which names lie closest to a misspelt one. The
 * registry owns the type infos that the builders fill in, and everything else here reads them
 * through plain pointers. Field copies and resets go through the same lists, leaving each value to
 * its own FieldType. Registration therefore has to come before any lookup.
 */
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
    // The pointers lead into each type's own fields vector, so adding a field to a type afterwards
    // can leave them dangling.
    if (base) out = base->allFields();
    for (auto& f : fields) out.push_back(&f);
    return out;
}

const FieldInfo* TypeInfo::findField(std::string_view n) const {
    // Own fields come first, so a field hides a base field of the same name here, although
    // allFields() lists both.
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
    // Keeps just two rows of the distance table. This first one is the cost of building each
    // prefix of b from nothing, so an empty a yields b.size().
    for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Case costs nothing: "Sped" to "speed" is 1, the missing e. The casts matter because
            // tolower is undefined for negative char values.
            size_t sub = prev[j - 1] + (std::tolower((unsigned char)a[i - 1]) != std::tolower((unsigned char)b[j - 1]));
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, sub});
        }
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

namespace {
// Inside TypeRegistry::closestNames the member hides the free function of that name; this wrapper
// reaches the free one.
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
    // Compares distances alone, so ties stay in input order. Each index occurs once, which lets
    // the loop below move names out.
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
    // Held by pointer so its address survives growth of types_; builders, base links and
    // RecordRegistration keep that address.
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
    std::stable_sort(out.begin(), out.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    return out;
}

std::vector<std::string> TypeRegistry::closestNames(std::string_view name, TypeInfo::Kind kind, size_t count) const {
    std::vector<std::string> names;
    for (const TypeInfo* t : all())
        if (t->kind == kind) names.push_back(t->name);
    return closest(std::move(names), name, count);
}

// For components, dst and src must have been Component* before becoming void*, since the address
// functions cast back through that type. The const_cast only satisfies their signature; copy takes
// the source as const.
void copyFields(const TypeInfo& type, void* dst, const void* src, const RemapTable& remap) {
    for (const FieldInfo* f : type.allFields())
        f->type->copy(f->address(dst), f->address(const_cast<void*>(src)), remap);
}

void resetFields(const TypeInfo& type, void* self) {
    // With an empty table no reference is remapped, so each takes the target held in the initial
    // value.
    static const RemapTable none;
    for (const FieldInfo* f : type.allFields())
        if (f->initial) f->type->copy(f->address(self), f->initial.get(), none);
}

}  // namespace engine
