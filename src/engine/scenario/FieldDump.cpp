/*
 * Walks a reflected type and builds insertion-ordered JSON from the values found at an address.
 * Records go through dumpFields, containers recurse through dumpField element by element, and
 * other values are written by their own type and then passed to shortestFloats.
 */
#include "engine/scenario/FieldDump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

// Rebuilds arrays and objects value by value. A stored float 0.2 arrives as the double
// 0.20000000298023224, is printed as the float text 0.2 and is read back as the double 0.2, which
// prints short.
OrderedJson shortestFloats(const Json& value) {
    switch (value.type()) {
    case Json::value_t::number_float: {
        const double d = value.get<double>();
        const float f = float(d);
        // Only a value that is exactly a float is shortened; a double field keeps every digit.
        if (!std::isfinite(d) || double(f) != d) return d;
        char text[32];
        // One byte is held back because to_chars writes no terminator, and strtod needs one.
        const auto [end, ec] = std::to_chars(text, text + sizeof text - 1, f);
        if (ec != std::errc()) return d;
        *end = '\0';
        return std::strtod(text, nullptr);
    }
    case Json::value_t::array: {
        OrderedJson out = OrderedJson::array();
        for (const Json& e : value) out.push_back(shortestFloats(e));
        return out;
    }
    case Json::value_t::object: {
        OrderedJson out = OrderedJson::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = shortestFloats(it.value());
        return out;
    }
    case Json::value_t::boolean: return value.get<bool>();
    case Json::value_t::number_integer: return value.get<int64_t>();
    case Json::value_t::number_unsigned: return value.get<uint64_t>();
    case Json::value_t::string: return value.get<std::string>();
    default: return nullptr;
    }
}

OrderedJson dumpField(const FieldType& type, void* address) {
    if (const TypeInfo* record = type.record()) return dumpFields(*record, address);
    if (const FieldType* element = type.element()) {
        OrderedJson out = OrderedJson::array();
        const size_t n = type.size(address);
        for (size_t i = 0; i < n; ++i) out.push_back(dumpField(*element, type.at(address, i)));
        return out;
    }
    // A double field skips the shortening: 0.20000000298023224 held as a double is also exactly a
    // float, and would come out changed to 0.2.
    if (&type == &fieldType<double>()) return type.write(address).get<double>();
    return shortestFloats(type.write(address));
}

OrderedJson dumpFields(const TypeInfo& type, void* self) {
    OrderedJson out = OrderedJson::object();
    for (const FieldInfo* f : type.allFields()) out[f->name] = dumpField(*f->type, f->address(self));
    return out;
}

}  // namespace engine
