/*
 * Parses JSON text with nlohmann's parser and turns its failures into DataError. A callback stops
 * the parse at the first bracket nested too deep, and the byte position of a syntax error is
 * counted out into line and column.
 */
#include "engine/data/JsonText.h"

#include "engine/data/DataError.h"
#include "engine/data/FieldJson.h"

namespace engine {

namespace {

// Thrown from the parser callback at the first bracket nested too deep.
struct TooDeep {};

// nlohmann's message reads "[json.exception.parse_error.101] parse error at
// line 1, column 2: syntax error ..."; keep what follows the position.
std::string reason(const std::string& what) {
    // Searching from "column" skips earlier colons; without that word the first ": " in the
    // message decides.
    auto column = what.find("column");
    auto colon = what.find(": ", column == std::string::npos ? 0 : column);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

}  // namespace

std::pair<size_t, size_t> lineAndColumn(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

Json parseJsonText(std::string_view text, std::string_view fileName) {
    const std::string file(fileName);
    // The outermost bracket has depth 0, so 64 levels pass and the 65th, at depth 64, throws.
    auto limit = [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limit, true, false);
    } catch (const TooDeep&) {
        throw DataError(file + ": bad JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    } catch (const Json::parse_error& e) {
        // e.byte counts from 1, while lineAndColumn wants an offset from 0.
        auto [line, column] = lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        throw DataError(file + ": bad JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                        ": " + reason(e.what()));
    } catch (const std::exception& e) {
        throw DataError(file + ": bad JSON: " + e.what());
    }
}

}  // namespace engine
