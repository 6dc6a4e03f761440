#pragma once
// Reflect: the one list of fields of every component, record and static
// record, declared next to the class:
//
//   class Bot : public engine::Component {
//   public:
//       float speed = 3;             // metres per second
//       engine::Ref<Transform> target;
//   };
//   inline const engine::TypeInfo& BotType = engine::reflect<Bot>("Bot")
//       .field("speed", &Bot::speed)
//       .field("target", &Bot::target);
//
// The list drives scene loading, copies, the scenario runner's dump, set and
// expect, and error messages. Records (plain structs) use reflectRecord,
// the game's static records reflectStatic with pointers to static members,
// enums reflectEnum with their member names. Methods that scene files may
// name as event listeners are listed with .method("openHome", &InitMenu::openHome).
//
// Sections: 1 field types, 2 type info and registry, 3 builders,
//           4 field traits for the built-in kinds.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

using Json = nlohmann::json;
struct TypeInfo;

// ---- 1. Field types ---------------------------------------------------------

// Maps objects of a copied tree to their copies.
class RemapTable {
public:
    void add(const Object* from, Object* to) { map_[from] = to; }
    Object* find(const Object* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

// A value in a file that does not fit its field. The loader adds the file,
// object, component and field to the message.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What reading a field needs from the loader: references resolved by id,
// assets and templates by catalogue key. Throws FieldError when the
// reference leads nowhere.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    virtual GameObject* resolveObject(const Json& ref) = 0;
    // A component of the given type (null: any) on the referenced object.
    virtual Component* resolveComponent(const Json& ref, const TypeInfo* type) = 0;
    // The loaded asset of C++ type `type` under a catalogue key ({"asset": key},
    // {"template": key}). Without a catalogue to ask, every key is an error.
    virtual std::shared_ptr<const void> resolveAsset(const std::string& key, std::type_index type);
    // Checks that key names an asset of C++ type `type`, without loading it.
    virtual void checkAssetKey(const std::string& key, std::type_index type);
};

// How one C++ type is copied, written out and read back.
class FieldType {
public:
    virtual ~FieldType() = default;
    virtual std::string name() const = 0;
    virtual void copy(void* dst, const void* src, const RemapTable& remap) const = 0;
    virtual Json write(const void* value) const = 0;
    virtual void read(void* value, const Json& json, ReadContext& ctx) const = 0;

    // Lists and arrays: their elements.
    virtual const FieldType* element() const { return nullptr; }
    virtual size_t size(const void* value) const { return 0; }
    virtual void* at(void* value, size_t i) const { return nullptr; }
    // References: the object or component they point at (null when empty).
    virtual Object* target(const void* value) const { return nullptr; }
    // Records: their type info.
    virtual const TypeInfo* record() const { return nullptr; }
};

// The primary template handles records (plain structs registered with
// reflectRecord); the built-in kinds specialise it in section 4.
template <class T, class = void>
struct FieldTraits;

// The one FieldType instance for T.
template <class T>
const FieldType& fieldType() {
    static const FieldTraits<T> instance;
    return instance;
}

// ---- 2. Type info and registry ----------------------------------------------

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    // self is a Component* for components, a T* for records, ignored for statics.
    std::function<void*(void*)> address;
};

// A method that scene files may name as an event listener.
struct MethodInfo {
    std::string name;
    // C++ types of the parameters, in order (decayed: int for const int&).
    std::vector<std::type_index> params;
    // Field types of the parameters, for arguments fixed in a file; null for
    // parameters no file can spell (pointers).
    std::vector<const FieldType*> paramFields;
    // Makes a default value of parameter i, to read a fixed argument into.
    std::vector<std::function<std::shared_ptr<void>()>> makeParam;
    // Calls the method on self (a Component*) with args[i] pointing at a
    // value of params[i].
    std::function<void(void* self, void* const* args)> call;
};

struct TypeInfo {
    enum class Kind { Component, Record, Static };
    std::string name;
    Kind kind = Kind::Component;
    std::type_index type = std::type_index(typeid(void));
    const TypeInfo* base = nullptr;
    std::vector<FieldInfo> fields;  // own fields, declaration order
    std::vector<MethodInfo> methods;  // listener methods, in registration order
    std::function<std::unique_ptr<Component>()> create;
    // Records: a default-made value, for listing their defaults.
    std::function<std::shared_ptr<void>()> makeRecord;

    // Base fields first, then own.
    std::vector<const FieldInfo*> allFields() const;
    const FieldInfo* findField(std::string_view name) const;
    // Own methods first, then the base's.
    const MethodInfo* findMethod(std::string_view name) const;
    std::vector<std::string> closestMethods(std::string_view name, size_t count = 3) const;
    // Field names closest to name, for "did you mean" hints.
    std::vector<std::string> closestFields(std::string_view name, size_t count = 3) const;
    bool isA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();

    TypeInfo& add(std::string name, TypeInfo::Kind kind, std::type_index type);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const TypeInfo* find(const Component& c) const { return find(std::type_index(typeid(c))); }
    std::vector<const TypeInfo*> all() const;
    std::vector<std::string> closestNames(std::string_view name, TypeInfo::Kind kind, size_t count = 3) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

// Registered enums: member names and values, in declaration order.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> members;
};

template <class E>
struct EnumRegistration {
    static inline EnumInfo* info = nullptr;
};

template <class T>
struct RecordRegistration {
    static inline const TypeInfo* info = nullptr;
};

// Edit distance, for the closest-name hints of error messages.
size_t editDistance(std::string_view a, std::string_view b);
// The count names closest to target, nearest first (ties keep their order).
std::vector<std::string> closestNames(std::vector<std::string> names, std::string_view target, size_t count = 3);

// ---- 3. Builders --------------------------------------------------------------

template <class T>
class TypeBuilder {
public:
    TypeBuilder(std::string name, TypeInfo::Kind kind)
        : info_(&TypeRegistry::instance().add(std::move(name), kind, std::type_index(typeid(T)))) {
        if constexpr (std::is_base_of_v<Component, T>) {
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                info_->create = [] { return std::unique_ptr<Component>(new T()); };
        } else if (kind == TypeInfo::Kind::Record) {
            RecordRegistration<T>::info = info_;
            if constexpr (std::is_default_constructible_v<T>) info_->makeRecord = [] { return std::make_shared<T>(); };
        }
    }

    template <class B>
    TypeBuilder& base() {
        info_->base = TypeRegistry::instance().find(std::type_index(typeid(B)));
        return *this;
    }

    template <class C, class M>
    TypeBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = std::move(name);
        f.type = &fieldType<M>();
        if constexpr (std::is_base_of_v<Component, T>)
            f.address = [member](void* self) -> void* {
                return &(static_cast<T*>(static_cast<Component*>(self))->*member);
            };
        else
            f.address = [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); };
        info_->fields.push_back(std::move(f));
        return *this;
    }

    // A static member (for static records).
    template <class M>
    TypeBuilder& field(std::string name, M* variable) {
        FieldInfo f;
        f.name = std::move(name);
        f.type = &fieldType<M>();
        f.address = [variable](void*) -> void* { return variable; };
        info_->fields.push_back(std::move(f));
        return *this;
    }

    // A member function that event listeners in files may call.
    template <class C, class R, class... P>
    TypeBuilder& method(std::string name, R (C::*member)(P...)) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<Component, T>);
        MethodInfo m = methodShape<P...>(std::move(name));
        m.call = [member](void* self, void* const* args) {
            callWith<P...>(static_cast<T*>(static_cast<Component*>(self)), member, args,
                           std::index_sequence_for<P...>{});
        };
        info_->methods.push_back(std::move(m));
        return *this;
    }
    // A static function, called when a listener names it on a T.
    template <class R, class... P>
    TypeBuilder& method(std::string name, R (*function)(P...)) {
        MethodInfo m = methodShape<P...>(std::move(name));
        m.call = [function](void*, void* const* args) {
            callStatic<P...>(function, args, std::index_sequence_for<P...>{});
        };
        info_->methods.push_back(std::move(m));
        return *this;
    }

    operator const TypeInfo&() const { return *info_; }
    const TypeInfo& info() const { return *info_; }

private:
    template <class... P>
    static MethodInfo methodShape(std::string name) {
        MethodInfo m;
        m.name = std::move(name);
        (m.params.push_back(std::type_index(typeid(std::decay_t<P>))), ...);
        (m.paramFields.push_back(paramField<std::decay_t<P>>()), ...);
        (m.makeParam.push_back(paramMaker<std::decay_t<P>>()), ...);
        return m;
    }
    template <class D>
    static const FieldType* paramField() {
        if constexpr (std::is_pointer_v<D> || !std::is_default_constructible_v<D>) return nullptr;
        else return &fieldType<D>();
    }
    template <class D>
    static std::function<std::shared_ptr<void>()> paramMaker() {
        if constexpr (std::is_pointer_v<D> || !std::is_default_constructible_v<D>) return nullptr;
        else return [] { return std::shared_ptr<void>(std::make_shared<D>()); };
    }
    template <class... P, class M, size_t... I>
    static void callWith(T* self, M member, void* const* args, std::index_sequence<I...>) {
        (self->*member)(*static_cast<std::decay_t<P>*>(args[I])...);
    }
    template <class... P, class F, size_t... I>
    static void callStatic(F function, void* const* args, std::index_sequence<I...>) {
        function(*static_cast<std::decay_t<P>*>(args[I])...);
    }

    TypeInfo* info_;
};

template <class T>
TypeBuilder<T> reflect(std::string name) {
    return TypeBuilder<T>(std::move(name), TypeInfo::Kind::Component);
}
template <class T>
TypeBuilder<T> reflectRecord(std::string name) {
    return TypeBuilder<T>(std::move(name), TypeInfo::Kind::Record);
}
// A static record such as StaticValues: T is a tag type (often the class
// holding the statics); fields are given as pointers to static members.
template <class T>
TypeBuilder<T> reflectStatic(std::string name) {
    return TypeBuilder<T>(std::move(name), TypeInfo::Kind::Static);
}

template <class E>
const EnumInfo& reflectEnum(std::string name, std::vector<std::pair<std::string, E>> members) {
    static EnumInfo info;
    info.name = std::move(name);
    info.members.clear();
    for (auto& [n, v] : members) info.members.emplace_back(n, int(v));
    EnumRegistration<E>::info = &info;
    return info;
}

// Reads or writes a field of any reflected object through its address.
inline void* fieldAddress(const FieldInfo& f, void* self) { return f.address(self); }

// Copies every field of src into dst (same type), remapping references.
void copyFields(const TypeInfo& type, void* dst, const void* src, const RemapTable& remap);
// Writes every field as a JSON object (for dump).
Json writeFields(const TypeInfo& type, const void* self);

// ---- 4. Field traits ----------------------------------------------------------

namespace detail {
[[noreturn]] void wrongType(const char* expected, const Json& got);
// A number that fits a float (files may hold 1e300; converting it would be undefined).
float readFloat(const Json& j, const char* what);
Json writeVec(const float* v, int n);
void readVec(float* v, int n, const Json& j, const char* what);
std::string objectPath(const Object* target);
}  // namespace detail

template <class T>
struct SimpleFieldType : FieldType {
    void copy(void* dst, const void* src, const RemapTable&) const override {
        *static_cast<T*>(dst) = *static_cast<const T*>(src);
    }
};

template <>
struct FieldTraits<bool> : SimpleFieldType<bool> {
    std::string name() const override { return "bool"; }
    Json write(const void* v) const override { return *static_cast<const bool*>(v); }
    void read(void* v, const Json& j, ReadContext&) const override {
        if (!j.is_boolean()) detail::wrongType("true or false", j);
        *static_cast<bool*>(v) = j.get<bool>();
    }
};

template <>
struct FieldTraits<int> : SimpleFieldType<int> {
    std::string name() const override { return "int"; }
    Json write(const void* v) const override { return *static_cast<const int*>(v); }
    void read(void* v, const Json& j, ReadContext&) const override;
};

template <>
struct FieldTraits<float> : SimpleFieldType<float> {
    std::string name() const override { return "float"; }
    Json write(const void* v) const override { return *static_cast<const float*>(v); }
    void read(void* v, const Json& j, ReadContext&) const override {
        *static_cast<float*>(v) = detail::readFloat(j, "a number");
    }
};

template <>
struct FieldTraits<double> : SimpleFieldType<double> {
    std::string name() const override { return "double"; }
    Json write(const void* v) const override { return *static_cast<const double*>(v); }
    void read(void* v, const Json& j, ReadContext&) const override {
        if (!j.is_number() || !std::isfinite(j.get<double>())) detail::wrongType("a number", j);
        *static_cast<double*>(v) = j.get<double>();
    }
};

template <>
struct FieldTraits<std::string> : SimpleFieldType<std::string> {
    std::string name() const override { return "text"; }
    Json write(const void* v) const override { return *static_cast<const std::string*>(v); }
    void read(void* v, const Json& j, ReadContext&) const override {
        if (!j.is_string()) detail::wrongType("a text", j);
        *static_cast<std::string*>(v) = j.get<std::string>();
    }
};

// Optional text: null is "no value", distinct from "".
template <>
struct FieldTraits<std::optional<std::string>> : SimpleFieldType<std::optional<std::string>> {
    std::string name() const override { return "optional text"; }
    Json write(const void* v) const override {
        auto& o = *static_cast<const std::optional<std::string>*>(v);
        return o ? Json(*o) : Json(nullptr);
    }
    void read(void* v, const Json& j, ReadContext&) const override {
        auto& o = *static_cast<std::optional<std::string>*>(v);
        if (j.is_null()) o.reset();
        else if (j.is_string()) o = j.get<std::string>();
        else detail::wrongType("a text or null", j);
    }
};

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> : SimpleFieldType<glm::vec<N, float, glm::defaultp>> {
    std::string name() const override { return "vector" + std::to_string(N); }
    Json write(const void* v) const override { return detail::writeVec(&(*static_cast<const glm::vec<N, float>*>(v))[0], N); }
    void read(void* v, const Json& j, ReadContext&) const override {
        detail::readVec(&(*static_cast<glm::vec<N, float>*>(v))[0], N, j, N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]");
    }
};

// Rotations are Euler degrees [x, y, z] in files.
template <>
struct FieldTraits<quat> : SimpleFieldType<quat> {
    std::string name() const override { return "rotation"; }
    Json write(const void* v) const override {
        vec3 e = toEulerDegrees(*static_cast<const quat*>(v));
        return detail::writeVec(&e[0], 3);
    }
    void read(void* v, const Json& j, ReadContext&) const override {
        vec3 e;
        detail::readVec(&e[0], 3, j, "Euler degrees [x, y, z]");
        *static_cast<quat*>(v) = eulerDegrees(e);
    }
};

// Colours: [r, g, b], [r, g, b, a] (0 to 1) or "#rrggbb" / "#rrggbbaa";
// written as [r, g, b, a].
template <>
struct FieldTraits<Color> : SimpleFieldType<Color> {
    std::string name() const override { return "colour"; }
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext&) const override;
};

// Layer masks: an integer (bits; -1 is every layer), a layer name or a list
// of layer names; written as the list of names when every layer in it has
// one, else as the integer.
template <>
struct FieldTraits<LayerMask> : SimpleFieldType<LayerMask> {
    std::string name() const override { return "layer mask"; }
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext&) const override;
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : SimpleFieldType<E> {
    const EnumInfo& info() const {
        if (!EnumRegistration<E>::info) throw FieldError("enum type is not registered");
        return *EnumRegistration<E>::info;
    }
    std::string name() const override { return EnumRegistration<E>::info ? EnumRegistration<E>::info->name : "enum"; }
    Json write(const void* v) const override {
        int value = int(*static_cast<const E*>(v));
        for (auto& [n, m] : info().members)
            if (m == value) return n;
        return value;
    }
    void read(void* v, const Json& j, ReadContext&) const override {
        const EnumInfo& e = info();
        if (j.is_string()) {
            for (auto& [n, m] : e.members)
                if (n == j.get<std::string>()) {
                    *static_cast<E*>(v) = E(m);
                    return;
                }
        }
        std::string names;
        for (auto& [n, m] : e.members) names += (names.empty() ? "" : ", ") + n;
        detail::wrongType(("one of " + names).c_str(), j);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> : FieldType {
    std::string name() const override { return "list of " + fieldType<T>().name(); }
    void copy(void* dst, const void* src, const RemapTable& remap) const override {
        auto& d = *static_cast<std::vector<T>*>(dst);
        auto& s = *static_cast<const std::vector<T>*>(src);
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) fieldType<T>().copy(&d[i], &s[i], remap);
    }
    Json write(const void* v) const override {
        Json out = Json::array();
        for (auto& e : *static_cast<const std::vector<T>*>(v)) out.push_back(fieldType<T>().write(&e));
        return out;
    }
    void read(void* v, const Json& j, ReadContext& ctx) const override {
        if (!j.is_array()) detail::wrongType("a list", j);
        auto& d = *static_cast<std::vector<T>*>(v);
        d.clear();
        d.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                fieldType<T>().read(&d[i], j[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    const FieldType* element() const override { return &fieldType<T>(); }
    size_t size(const void* v) const override { return static_cast<const std::vector<T>*>(v)->size(); }
    void* at(void* v, size_t i) const override { return &(*static_cast<std::vector<T>*>(v))[i]; }
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> : FieldType {
    std::string name() const override { return "array of " + std::to_string(N) + " " + fieldType<T>().name(); }
    void copy(void* dst, const void* src, const RemapTable& remap) const override {
        auto& d = *static_cast<std::array<T, N>*>(dst);
        auto& s = *static_cast<const std::array<T, N>*>(src);
        for (size_t i = 0; i < N; ++i) fieldType<T>().copy(&d[i], &s[i], remap);
    }
    Json write(const void* v) const override {
        Json out = Json::array();
        for (auto& e : *static_cast<const std::array<T, N>*>(v)) out.push_back(fieldType<T>().write(&e));
        return out;
    }
    void read(void* v, const Json& j, ReadContext& ctx) const override {
        if (!j.is_array() || j.size() != N) detail::wrongType(("a list of " + std::to_string(N)).c_str(), j);
        auto& d = *static_cast<std::array<T, N>*>(v);
        for (size_t i = 0; i < N; ++i) fieldType<T>().read(&d[i], j[i], ctx);
    }
    const FieldType* element() const override { return &fieldType<T>(); }
    size_t size(const void*) const override { return N; }
    void* at(void* v, size_t i) const override { return &(*static_cast<std::array<T, N>*>(v))[i]; }
};

// References: {"ref": "object-id"} or {"ref": "object-id", "component": "Type"}; null is empty.
template <class T>
struct FieldTraits<Ref<T>> : FieldType {
    std::string name() const override {
        if constexpr (std::is_same_v<T, GameObject>) return "object reference";
        else if constexpr (std::is_same_v<T, Transform>) return "transform reference";
        else return "component reference";
    }
    void copy(void* dst, const void* src, const RemapTable& remap) const override {
        auto& d = *static_cast<Ref<T>*>(dst);
        T* s = static_cast<const Ref<T>*>(src)->get();
        Object* mapped = s ? remap.find(s) : nullptr;
        d = mapped ? static_cast<T*>(mapped) : s;
    }
    Json write(const void* v) const override {
        T* t = static_cast<const Ref<T>*>(v)->get();
        if (!t) return nullptr;
        return Json{{"ref", detail::objectPath(t)}};
    }
    void read(void* v, const Json& j, ReadContext& ctx) const override {
        auto& d = *static_cast<Ref<T>*>(v);
        if (j.is_null()) {
            d = nullptr;
            return;
        }
        if (!j.is_object() || !j.contains("ref")) detail::wrongType("{\"ref\": \"object-id\"} or null", j);
        if constexpr (std::is_same_v<T, GameObject>) {
            d = ctx.resolveObject(j);
        } else if constexpr (std::is_same_v<T, Transform>) {
            d = &ctx.resolveObject(j)->transform();
        } else {
            const TypeInfo* want = TypeRegistry::instance().find(std::type_index(typeid(T)));
            Component* c = ctx.resolveComponent(j, want);
            T* t = dynamic_cast<T*>(c);
            if (!t) throw FieldError("the referenced component is not a " + (want ? want->name : name()));
            d = t;
        }
    }
    Object* target(const void* v) const override { return static_cast<const Ref<T>*>(v)->get(); }
};

// Any other class type is a record registered with reflectRecord.
template <class T, class>
struct FieldTraits : FieldType {
    static_assert(std::is_class_v<T>, "no field type for this C++ type");
    const TypeInfo& info() const {
        if (!RecordRegistration<T>::info) throw FieldError("record type is not registered");
        return *RecordRegistration<T>::info;
    }
    std::string name() const override { return RecordRegistration<T>::info ? RecordRegistration<T>::info->name : "record"; }
    void copy(void* dst, const void* src, const RemapTable& remap) const override { copyFields(info(), dst, src, remap); }
    Json write(const void* v) const override { return writeFields(info(), v); }
    void read(void* v, const Json& j, ReadContext& ctx) const override;
    const TypeInfo* record() const override { return RecordRegistration<T>::info; }
};

// Reads a record's fields from a JSON object; unknown names are errors.
void readRecord(const TypeInfo& type, void* self, const Json& j, ReadContext& ctx);

template <class T, class U>
void FieldTraits<T, U>::read(void* v, const Json& j, ReadContext& ctx) const {
    readRecord(info(), v, j, ctx);
}

}  // namespace engine
