#include "engine/data/JsonText.h"

#include "engine/data/DataError.h"
#include "engine/data/FieldJson.h"

namespace engine {

namespace {

// Whether a bracket of text opens deeper than kMaxJsonDepth. The parser's
// own callback could tell, but with a callback nlohmann's parser searches
// every finished object's parent for discarded values, which makes a long
// list of objects cost the square of its length.
bool nestedTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (depth >= kMaxJsonDepth) return true;
            ++depth;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

// nlohmann's message reads "[json.exception.parse_error.101] parse error at
// line 1, column 2: syntax error ..."; keep what follows the position.
std::string reason(const std::string& what) {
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
    if (nestedTooDeep(text))
        throw DataError(file + ": bad JSON: nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    try {
        return Json::parse(text.begin(), text.end(), nullptr, true, false);
    } catch (const Json::parse_error& e) {
        auto [line, column] = lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        throw DataError(file + ": bad JSON at line " + std::to_string(line) + ", column " + std::to_string(column) +
                        ": " + reason(e.what()));
    } catch (const std::exception& e) {
        throw DataError(file + ": bad JSON: " + e.what());
    }
}

}  // namespace engine
