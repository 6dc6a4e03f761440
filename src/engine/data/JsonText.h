#pragma once
// JsonText: parses the text of a data file, refusing nesting deeper than
// kMaxJsonDepth before anything copies or prints the document (both recurse).
// Syntax errors say where: "bad JSON at line 3, column 14: ...".

#include "engine/core/Reflect.h"

#include <string_view>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

// The document, or throws DataError("<fileName>: bad JSON at line L, column C: ...").
Json parseJsonText(std::string_view text, std::string_view fileName);

// Line and column (both from 1) of a byte offset in text.
std::pair<size_t, size_t> lineAndColumn(std::string_view text, size_t offset);

}  // namespace engine
