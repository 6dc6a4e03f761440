#pragma once
// Reflect: the one list of fields of every component, record and static
// record, declared right under the class as its registerType():
//
//   class Bot : public engine::Component {
//   public:
//       float speed = 3;             // metres per second
//       engine::Ref<Transform> target;
//   };
//
//   template <>
//   inline void engine::registerType<Bot>() {
//       engine::reflect<Bot>("Bot")
//           .field("speed", &Bot::speed)
//           .field("target", &Bot::target);
//   }
//
// Nothing registers itself: each module's register<Module>Types() (for
// example registerEnemiesTypes() in enemies/EnemiesTypes.cpp) calls the
// registerType<T>() of its classes, and the program and the test programs
// call those of the modules they link before anything else. A class's
// registerType() also registers its enums and its statics reset.
//
// The list drives scene loading, copies, the scenario runner's dump, set and
// expect, and error messages. Records (plain structs) use reflectRecord,
// the game's static records reflectStatic with pointers to static members,
// enums reflectEnum with their member names. Methods that scene files may
// name as event listeners are listed with .method("openHome", &InitMenu::openHome).
// A static record's field may carry flags and the value it starts from
// (.field("coins", &StaticValues::coins, engine::kSaved, 0)): saved fields
// are the saved game's keys, in list order; run-time fields are state of
// the running game that no file may set.
//
// Sections: 1 field types, 2 type info and registry, 3 builders,
//           4 field traits for the built-in kinds.
//
// Only the shape of each field kind is here; reading and writing them as
// JSON is the data layer's (engine/data/FieldJson.h), so a component header
// costs its includers no JSON parser.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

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

// What a field is to the saved game and to files.
enum FieldFlag : unsigned {
    kSaved = 1,    // a key of the saved game: save, load and reset walk these fields in list order
    kRunTime = 2,  // state of the running game: scene and scenario files may not set it
};

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    // self is a Component* for components, a T* for records, ignored for statics.
    std::function<void*(void*)> address;
    unsigned flags = 0;  // FieldFlag bits
    // The value the field starts from and a reset puts back, of the field's
    // type; null when the list gives none.
    std::shared_ptr<const void> initial;
    // The values the game produces (for a list, its entries); null: any.
    std::shared_ptr<const std::pair<double, double>> range;

    bool has(FieldFlag flag) const { return (flags & flag) != 0; }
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

// Registers T's fields, enums and statics reset; specialised under each class.
template <class T>
void registerType();

class TypeRegistry {
public:
    static TypeRegistry& instance();

    TypeInfo& add(std::string name, TypeInfo::Kind kind, std::type_index type);
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    const TypeInfo* find(const Component& c) const { return find(std::type_index(typeid(c))); }
    // Every type by name, so that nothing (hints, state hashes) depends on
    // the order in which modules register.
    std::vector<const TypeInfo*> all() const;
    std::vector<std::string> closestNames(std::string_view name, TypeInfo::Kind kind, size_t count = 3) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
};

// The registered info of T; T's registerType() must have run.
template <class T>
const TypeInfo& typeOf() {
    const TypeInfo* info = TypeRegistry::instance().find(std::type_index(typeid(T)));
    if (!info) throw std::logic_error(std::string("type is not registered: ") + typeid(T).name());
    return *info;
}

// Registered enums: member names and values, in declaration order.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> members;
};

template <class E>
struct EnumRegistration {
    static inline EnumInfo* info = nullptr;
};

template <class E>
const EnumInfo& enumOf() {
    if (!EnumRegistration<E>::info) throw std::logic_error(std::string("enum is not registered: ") + typeid(E).name());
    return *EnumRegistration<E>::info;
}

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

    // B is registered first: its module lists it before T.
    template <class B>
    TypeBuilder& base() {
        info_->base = &typeOf<B>();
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

    // A static member with its flags and the value it starts from, which it
    // takes here and which resetFields puts back.
    template <class M>
    TypeBuilder& field(std::string name, M* variable, unsigned flags, std::type_identity_t<M> initial) {
        field(std::move(name), variable);
        *variable = initial;
        info_->fields.back().flags = flags;
        info_->fields.back().initial = std::make_shared<const M>(std::move(initial));
        return *this;
    }

    // The values the game produces for the field listed last (for a list,
    // for its entries): a saved value outside them is clamped when loaded.
    TypeBuilder& range(double lowest, double highest) {
        info_->fields.back().range = std::make_shared<const std::pair<double, double>>(lowest, highest);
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
// Puts every field that has an initial value back to it.
void resetFields(const TypeInfo& type, void* self);

// ---- 4. Field traits ----------------------------------------------------------
// Each kind's read and write are defined in engine/data/FieldJson.cpp; the
// templates below hand their element, target or members to a base class that
// does the JSON side once for every instance.

template <class T>
struct SimpleFieldType : FieldType {
    void copy(void* dst, const void* src, const RemapTable&) const override {
        *static_cast<T*>(dst) = *static_cast<const T*>(src);
    }
};

template <>
struct FieldTraits<bool> : SimpleFieldType<bool> {
    std::string name() const override { return "bool"; }
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext&) const override;
};

template <>
struct FieldTraits<int> : SimpleFieldType<int> {
    std::string name() const override { return "int"; }
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext&) const override;
};

template <>
struct FieldTraits<float> : SimpleFieldType<float> {
    std::string name() const override { return "float"; }
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext&) const override;
};

template <>
struct FieldTraits<double> : SimpleFieldType<double> {
    std::string name() const override { return "double"; }
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext&) const override;
};

template <>
struct FieldTraits<std::string> : SimpleFieldType<std::string> {
    std::string name() const override { return "text"; }
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext&) const override;
};

// Optional text: null is "no value", distinct from "".
template <>
struct FieldTraits<std::optional<std::string>> : SimpleFieldType<std::optional<std::string>> {
    std::string name() const override { return "optional text"; }
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext&) const override;
};

// Vectors of n floats: [x, y], [x, y, z] or [x, y, z, w].
struct VecFieldType : FieldType {
    explicit VecFieldType(int n) : n_(n) {}
    std::string name() const override { return "vector" + std::to_string(n_); }
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext&) const override;

private:
    int n_;
};

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> : VecFieldType {
    using V = glm::vec<N, float, glm::defaultp>;
    static_assert(sizeof(V) == N * sizeof(float));
    FieldTraits() : VecFieldType(N) {}
    void copy(void* dst, const void* src, const RemapTable&) const override {
        *static_cast<V*>(dst) = *static_cast<const V*>(src);
    }
};

// Rotations are Euler degrees [x, y, z] in files.
template <>
struct FieldTraits<quat> : SimpleFieldType<quat> {
    std::string name() const override { return "rotation"; }
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext&) const override;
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

// Enums: a member's name.
struct EnumFieldType : FieldType {
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext&) const override;

protected:
    virtual const EnumInfo& info() const = 0;
    virtual int get(const void* v) const = 0;
    virtual void set(void* v, int value) const = 0;
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : EnumFieldType {
    std::string name() const override { return EnumRegistration<E>::info ? EnumRegistration<E>::info->name : "enum"; }
    void copy(void* dst, const void* src, const RemapTable&) const override {
        *static_cast<E*>(dst) = *static_cast<const E*>(src);
    }

protected:
    const EnumInfo& info() const override {
        if (!EnumRegistration<E>::info) throw FieldError("enum type is not registered");
        return *EnumRegistration<E>::info;
    }
    int get(const void* v) const override { return int(*static_cast<const E*>(v)); }
    void set(void* v, int value) const override { *static_cast<E*>(v) = E(value); }
};

// Lists: a JSON list of the element's kind; a fault names its index.
struct ListFieldType : FieldType {
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext& ctx) const override;

protected:
    // Empties the list, then gives it n default elements.
    virtual void reset(void* v, size_t n) const = 0;
};

template <class T>
struct FieldTraits<std::vector<T>> : ListFieldType {
    std::string name() const override { return "list of " + fieldType<T>().name(); }
    void copy(void* dst, const void* src, const RemapTable& remap) const override {
        auto& d = *static_cast<std::vector<T>*>(dst);
        auto& s = *static_cast<const std::vector<T>*>(src);
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) fieldType<T>().copy(&d[i], &s[i], remap);
    }
    const FieldType* element() const override { return &fieldType<T>(); }
    size_t size(const void* v) const override { return static_cast<const std::vector<T>*>(v)->size(); }
    void* at(void* v, size_t i) const override { return &(*static_cast<std::vector<T>*>(v))[i]; }

protected:
    void reset(void* v, size_t n) const override {
        auto& d = *static_cast<std::vector<T>*>(v);
        d.clear();
        d.resize(n);
    }
};

// Arrays: a JSON list of exactly their length.
struct ArrayFieldType : FieldType {
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext& ctx) const override;
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> : ArrayFieldType {
    std::string name() const override { return "array of " + std::to_string(N) + " " + fieldType<T>().name(); }
    void copy(void* dst, const void* src, const RemapTable& remap) const override {
        auto& d = *static_cast<std::array<T, N>*>(dst);
        auto& s = *static_cast<const std::array<T, N>*>(src);
        for (size_t i = 0; i < N; ++i) fieldType<T>().copy(&d[i], &s[i], remap);
    }
    const FieldType* element() const override { return &fieldType<T>(); }
    size_t size(const void*) const override { return N; }
    void* at(void* v, size_t i) const override { return &(*static_cast<std::array<T, N>*>(v))[i]; }
};

// References: {"ref": "object-id"} or {"ref": "object-id", "component": "Type"}; null is empty.
struct RefFieldType : FieldType {
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext& ctx) const override;

protected:
    // Points the reference at what ref (an object with "ref") names.
    virtual void resolve(void* v, const Json& ref, ReadContext& ctx) const = 0;
    virtual void clear(void* v) const = 0;
    // The registered type a component reference must hold, for its error message.
    [[noreturn]] void notA(const TypeInfo* want) const;
};

template <class T>
struct FieldTraits<Ref<T>> : RefFieldType {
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
    Object* target(const void* v) const override { return static_cast<const Ref<T>*>(v)->get(); }

protected:
    void resolve(void* v, const Json& ref, ReadContext& ctx) const override {
        auto& d = *static_cast<Ref<T>*>(v);
        if constexpr (std::is_same_v<T, GameObject>) {
            d = ctx.resolveObject(ref);
        } else if constexpr (std::is_same_v<T, Transform>) {
            d = &ctx.resolveObject(ref)->transform();
        } else {
            const TypeInfo* want = TypeRegistry::instance().find(std::type_index(typeid(T)));
            T* t = dynamic_cast<T*>(ctx.resolveComponent(ref, want));
            if (!t) notA(want);
            d = t;
        }
    }
    void clear(void* v) const override { *static_cast<Ref<T>*>(v) = nullptr; }
};

// Records: a JSON object of their fields; unknown names are errors.
struct RecordFieldType : FieldType {
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext& ctx) const override;
    void copy(void* dst, const void* src, const RemapTable& remap) const override {
        copyFields(info(), dst, src, remap);
    }

protected:
    virtual const TypeInfo& info() const = 0;
};

// Any other class type is a record registered with reflectRecord.
template <class T, class>
struct FieldTraits : RecordFieldType {
    static_assert(std::is_class_v<T>, "no field type for this C++ type");
    std::string name() const override { return RecordRegistration<T>::info ? RecordRegistration<T>::info->name : "record"; }
    const TypeInfo* record() const override { return RecordRegistration<T>::info; }

protected:
    const TypeInfo& info() const override {
        if (!RecordRegistration<T>::info) throw FieldError("record type is not registered");
        return *RecordRegistration<T>::info;
    }
};

}  // namespace engine
