#pragma once
// FieldJson: the JSON side of the field lists (engine/core/Reflect.h): every
// field kind read from and written to scene files, records read and written
// whole, and the helpers the kinds of other modules build on.

#include "engine/core/Reflect.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// Writes every field as a JSON object (for dump).
Json writeFields(const TypeInfo& type, const void* self);
// Reads a record's fields from a JSON object; unknown names are errors.
void readRecord(const TypeInfo& type, void* self, const Json& j, ReadContext& ctx);

namespace detail {
[[noreturn]] void wrongType(const char* expected, const Json& got);
// A number that fits a float (files may hold 1e300; converting it would be undefined).
float readFloat(const Json& j, const char* what);
Json writeVec(const float* v, int n);
void readVec(float* v, int n, const Json& j, const char* what);
std::string objectPath(const Object* target);
}  // namespace detail

}  // namespace engine
