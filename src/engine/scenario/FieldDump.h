#pragma once
// FieldDump: field values as the scenario runner prints them and the type
// list shows their defaults: fields in declaration order (base fields
// first), floats in their shortest form that reads back to the same float
// (0.2, not 0.20000000298023224). The state hash does not use this; it
// hashes the values as they are stored.

#include "engine/core/Reflect.h"

#include <nlohmann/json.hpp>

namespace engine {

using OrderedJson = nlohmann::ordered_json;

// The value of one field at its address.
OrderedJson dumpField(const FieldType& type, void* address);
// Every field of a component (self a Component*), a record (self the
// record) or a static record (self ignored).
OrderedJson dumpFields(const TypeInfo& type, void* self);
// Any value written by a field type, with its floats in shortest form.
OrderedJson shortestFloats(const Json& value);

}  // namespace engine
