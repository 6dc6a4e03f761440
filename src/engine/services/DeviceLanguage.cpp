/*
 * Reduces locale strings to a two-letter code; the constructor tries its sources in falling
 * priority and stops at the first that yields one. A source that is set but names no language does
 * not end the search: with LC_ALL=C and LANG=de_DE.UTF-8 the code is "de".
 */
#include "engine/services/DeviceLanguage.h"

#include <cstdlib>
#include <fstream>

namespace engine {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The LANG value of a locale file of KEY=value lines ("LANG=de_DE.UTF-8",
// quotes allowed).
std::string langInFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // The key must open the line, so an indented or commented-out entry is passed over; the
        // first match wins.
        if (line.rfind("LANG=", 0) != 0) continue;
        std::string value = line.substr(5);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

}  // namespace

std::string DeviceLanguage::codeOf(std::string_view locale) {
    // A language name is letters up to the territory, codeset or modifier.
    size_t end = 0;
    while (end < locale.size() && isLetter(locale[end])) ++end;
    const bool delimited = end == locale.size() || locale[end] == '_' || locale[end] == '-' ||
                           locale[end] == '.' || locale[end] == '@';
    // Exactly two letters are required, which turns away "C", "POSIX" and three-letter names such
    // as "fil_PH".
    if (end != 2 || !delimited) return {};
    std::string code(locale.substr(0, 2));
    // Both characters are known ASCII letters here, so setting bit 0x20 lowers them: 'F' (0x46)
    // becomes 'f' (0x66).
    for (char& c : code) c = char(c | 0x20);
    return code;
}

DeviceLanguage::DeviceLanguage(std::string option, Environment environment,
                               std::vector<std::filesystem::path> systemFiles) {
    if (!environment) environment = [](const char* name) -> const char* { return std::getenv(name); };
    code_ = codeOf(option);
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!code_.empty()) break;
        if (const char* value = environment(variable)) code_ = codeOf(value);
    }
    for (const auto& file : systemFiles) {
        if (!code_.empty()) break;
        code_ = codeOf(langInFile(file));
    }
}

}  // namespace engine
