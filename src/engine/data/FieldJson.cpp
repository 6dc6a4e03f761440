/*
 * Turns a field's memory into JSON and back, with one reader and writer for each kind of value.
 * writeFields and readRecord walk a type's field list and hand each field's address to its kind;
 * records, lists and arrays call the same functions again for what they contain. A value that does
 * not fit throws FieldError, and records and lists put the field name or index in front as it
 * passes outward. Reading writes straight into the target, so a failed read of a record, list or
 * vector can leave its earlier parts already changed.
 */
#include "engine/data/FieldJson.h"

#include <cmath>
#include <limits>

namespace engine {

// Run-time fields are not filtered out here, though readRecord refuses them, so this output is not
// always a valid input. The const_cast is there only because address takes a mutable pointer;
// write gets it back as const.
Json writeFields(const TypeInfo& type, const void* self) {
    Json out = Json::object();
    for (const FieldInfo* f : type.allFields()) out[f->name] = f->type->write(f->address(const_cast<void*>(self)));
    return out;
}

// Walks the keys of the JSON, not the fields of the type, so a field the file leaves out keeps the
// value it had. Defaults must therefore be in place before the call.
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
            // Each level adds its own name, so a bad number in a nested list reads like "path:
            // [2]: speed: expected a number, got true".
            throw FieldError(f->name + ": " + e.what());
        }
    }
}

// Accepts whole numbers in either spelling: 3 and 3.0 both give 3, while 3.5 is refused.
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
        // The range is checked before the cast, since converting a double that does not fit an int
        // is undefined. NaN fails the first test and infinity the second.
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
// The value of one hex digit in either case, or -1 for any other character.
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
        // Alpha starts at 1, so the three-channel forms give an opaque colour.
        float parts[4] = {1, 1, 1, 1};
        // i steps over pairs of digits after the '#', k over channels. The length is 7 or 9, so i
        // + 1 stays inside the text. For "#ff8000" the pairs are 255, 128 and 0, giving about 1,
        // 0.502 and 0 with alpha 1.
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
    // Channels in a list are not held to 0..1; any number that fits a float passes. The colour is
    // assigned only after all of them are read, so a refused one leaves it as it was.
    for (size_t i = 0; i < j.size(); ++i) parts[i] = detail::readFloat(j[i], expected);
    c = Color(parts[0], parts[1], parts[2], parts[3]);
}

// Writes the names of the set layers, lowest first; a mask with no bits gives an empty list, which
// reads back as 0.
Json FieldTraits<LayerMask>::write(const void* v) const {
    const uint32_t bits = static_cast<const LayerMask*>(v)->bits;
    Json names = Json::array();
    for (int i = 0; i < 32; ++i) {
        if (!((bits >> i) & 1u)) continue;
        // One set layer without a name turns the whole mask into a plain integer, dropping the
        // names gathered so far, because a list of names could not carry that bit. The reader
        // accepts both forms.
        if (Layers::name(i).empty()) return bits;
        names.push_back(std::string(Layers::name(i)));
    }
    return names;
}

void FieldTraits<LayerMask>::read(void* v, const Json& j, ReadContext&) const {
    auto& mask = *static_cast<LayerMask*>(v);
    if (j.is_number_integer()) {
        // The parser stores non-negative integers as unsigned, so the two signs are checked apart:
        // here up to 0xFFFFFFFF, below down to the smallest 32-bit int.
        if (j.is_number_unsigned()) {
            if (j.get<uint64_t>() > 0xFFFFFFFFull) detail::wrongType("a layer mask of 32 bits", j);
            mask = LayerMask(uint32_t(j.get<uint64_t>()));
            return;
        }
        int64_t x = j.get<int64_t>();
        if (x < std::numeric_limits<int32_t>::min()) detail::wrongType("a layer mask of 32 bits", j);
        // Going through int32_t keeps the bit pattern, so -1 sets all 32 layers, the same mask as
        // 4294967295.
        mask = LayerMask(uint32_t(int32_t(x)));
        return;
    }
    // Gives the layer's number, or throws with the list of named layers, so the result can be used
    // as a shift without a check.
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
    // A name listed twice does no harm, as the bits are or-ed together: layers 0 and 2 give 1 | 4
    // = 5.
    for (auto& name : j) bits |= 1u << layerOf(name);
    mask = LayerMask(bits);
}

namespace detail {

// what describes the expected value as a whole, so a bad colour channel is reported with the
// colour's accepted forms.
float readFloat(const Json& j, const char* what) {
    if (!j.is_number()) wrongType(what, j);
    double d = j.get<double>();
    if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max())) wrongType(what, j);
    return float(d);
}

// Never returns, so callers go on as if the check had passed and need no return after it.
void wrongType(const char* expected, const Json& got) {
    // Texts made outside the parser may hold bad UTF-8; show them, do not throw.
    std::string shown = got.dump(-1, ' ', false, Json::error_handler_t::replace);
    // Long values are cut to 57 bytes plus the dots, 60 in all, so a whole object given by mistake
    // does not flood the message.
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    throw FieldError(std::string("expected ") + expected + ", got " + shown);
}

Json writeVec(const float* v, int n) {
    Json out = Json::array();
    for (int i = 0; i < n; ++i) out.push_back(v[i]);
    return out;
}

// The length must match exactly. Numbers are stored one by one, so a bad third one leaves the
// first two already replaced; a caller that minds should read into a local.
void readVec(float* v, int n, const Json& j, const char* what) {
    if (!j.is_array() || int(j.size()) != n) wrongType(what, j);
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) wrongType(what, j);
        double d = j[i].get<double>();
        if (!std::isfinite(d) || std::abs(d) > double(std::numeric_limits<float>::max())) wrongType(what, j);
        v[i] = float(d);
    }
}

// Names an object for a written reference: a game object or a transform gives the object's path,
// another component adds ":" and its type name. A component type that is not registered gives the
// path alone, and null gives an empty text.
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


// ---- The kinds declared in Reflect.h ---------------------------------------------

Json FieldTraits<bool>::write(const void* v) const { return *static_cast<const bool*>(v); }

void FieldTraits<bool>::read(void* v, const Json& j, ReadContext&) const {
    if (!j.is_boolean()) detail::wrongType("true or false", j);
    *static_cast<bool*>(v) = j.get<bool>();
}

Json FieldTraits<int>::write(const void* v) const { return *static_cast<const int*>(v); }

Json FieldTraits<float>::write(const void* v) const { return *static_cast<const float*>(v); }

void FieldTraits<float>::read(void* v, const Json& j, ReadContext&) const {
    *static_cast<float*>(v) = detail::readFloat(j, "a number");
}

Json FieldTraits<double>::write(const void* v) const { return *static_cast<const double*>(v); }

// Needs no range check beyond being finite, as the number is already held as a double.
void FieldTraits<double>::read(void* v, const Json& j, ReadContext&) const {
    if (!j.is_number() || !std::isfinite(j.get<double>())) detail::wrongType("a number", j);
    *static_cast<double*>(v) = j.get<double>();
}

Json FieldTraits<std::string>::write(const void* v) const { return *static_cast<const std::string*>(v); }

void FieldTraits<std::string>::read(void* v, const Json& j, ReadContext&) const {
    if (!j.is_string()) detail::wrongType("a text", j);
    *static_cast<std::string*>(v) = j.get<std::string>();
}

// Null stands for no value, which keeps it apart from an empty text.
Json FieldTraits<std::optional<std::string>>::write(const void* v) const {
    auto& o = *static_cast<const std::optional<std::string>*>(v);
    return o ? Json(*o) : Json(nullptr);
}

void FieldTraits<std::optional<std::string>>::read(void* v, const Json& j, ReadContext&) const {
    auto& o = *static_cast<std::optional<std::string>*>(v);
    if (j.is_null()) o.reset();
    else if (j.is_string()) o = j.get<std::string>();
    else detail::wrongType("a text or null", j);
}

Json VecFieldType::write(const void* v) const { return detail::writeVec(static_cast<const float*>(v), n_); }

// n_ is the number of floats stored one after another at v, and picks the shape shown in the
// error.
void VecFieldType::read(void* v, const Json& j, ReadContext&) const {
    detail::readVec(static_cast<float*>(v), n_, j, n_ == 2 ? "[x, y]" : n_ == 3 ? "[x, y, z]" : "[x, y, z, w]");
}

// Rotations are kept in files as three Euler angles in degrees, not as four quaternion parts. Many
// angle triples give the same rotation, so the angles written may differ from those read.
Json FieldTraits<quat>::write(const void* v) const {
    vec3 e = toEulerDegrees(*static_cast<const quat*>(v));
    return detail::writeVec(&e[0], 3);
}

// The angles go into a local first, so a refused value leaves the rotation untouched.
void FieldTraits<quat>::read(void* v, const Json& j, ReadContext&) const {
    vec3 e;
    detail::readVec(&e[0], 3, j, "Euler degrees [x, y, z]");
    *static_cast<quat*>(v) = eulerDegrees(e);
}

// The first member with the value gives the name, which matters when two names share one. A value
// with no member is written as its number.
Json EnumFieldType::write(const void* v) const {
    int value = get(v);
    for (auto& [n, m] : info().members)
        if (m == value) return n;
    return value;
}

// Only names are accepted, matched exactly. A number and an unknown name both fall through to the
// error, which lists the names allowed.
void EnumFieldType::read(void* v, const Json& j, ReadContext&) const {
    const EnumInfo& e = info();
    if (j.is_string()) {
        for (auto& [n, m] : e.members)
            if (n == j.get<std::string>()) {
                set(v, m);
                return;
            }
    }
    std::string names;
    for (auto& [n, m] : e.members) names += (names.empty() ? "" : ", ") + n;
    detail::wrongType(("one of " + names).c_str(), j);
}

Json ListFieldType::write(const void* v) const {
    Json out = Json::array();
    const FieldType& e = *element();
    for (size_t i = 0, n = size(v); i < n; ++i) out.push_back(e.write(at(const_cast<void*>(v), i)));
    return out;
}

void ListFieldType::read(void* v, const Json& j, ReadContext& ctx) const {
    if (!j.is_array()) detail::wrongType("a list", j);
    // The list takes the JSON's length before anything is read, so each element can be filled in
    // place through at. Since this comes first, a bad element does not bring the old contents
    // back.
    reset(v, j.size());
    const FieldType& e = *element();
    for (size_t i = 0; i < j.size(); ++i) {
        try {
            e.read(at(v, i), j[i], ctx);
        } catch (const FieldError& err) {
            // The index counts from 0, as in the file's own list.
            throw FieldError("[" + std::to_string(i) + "]: " + err.what());
        }
    }
}

Json ArrayFieldType::write(const void* v) const {
    Json out = Json::array();
    const FieldType& e = *element();
    for (size_t i = 0, n = size(v); i < n; ++i) out.push_back(e.write(at(const_cast<void*>(v), i)));
    return out;
}

void ArrayFieldType::read(void* v, const Json& j, ReadContext& ctx) const {
    const size_t n = size(v);
    // The length belongs to the type, so a shorter or longer list is refused rather than filled up
    // or cut.
    if (!j.is_array() || j.size() != n) detail::wrongType(("a list of " + std::to_string(n)).c_str(), j);
    const FieldType& e = *element();
    for (size_t i = 0; i < n; ++i) e.read(at(v, i), j[i], ctx);
}

// Writes only the path, with any component type joined to it by a colon; there is no separate
// "component" key.
Json RefFieldType::write(const void* v) const {
    Object* t = target(v);
    if (!t) return nullptr;
    return Json{{"ref", detail::objectPath(t)}};
}

void RefFieldType::read(void* v, const Json& j, ReadContext& ctx) const {
    if (j.is_null()) {
        clear(v);
        return;
    }
    // Only the presence of "ref" is checked here; its value and any other keys are left to
    // resolve.
    if (!j.is_object() || !j.contains("ref")) detail::wrongType("{\"ref\": \"object-id\"} or null", j);
    resolve(v, j, ctx);
}

// Always throws. want is the type that was asked for; when it is null the field kind's own name is
// used.
void RefFieldType::notA(const TypeInfo* want) const {
    throw FieldError("the referenced component is not a " + (want ? want->name : name()));
}

Json RecordFieldType::write(const void* v) const { return writeFields(info(), v); }

void RecordFieldType::read(void* v, const Json& j, ReadContext& ctx) const { readRecord(info(), v, j, ctx); }

}  // namespace engine
