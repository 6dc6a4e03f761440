// The device language: the option first, then LC_ALL, LC_MESSAGES and LANG,
// then the system's locale file; always two lower-case letters or nothing.

#include "engine/services/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

// Checks how a locale name is cut down to a two-letter code, and which source wins when several
// name a language. One test passes names straight to the static codeOf; the other builds a
// DeviceLanguage from an option, a lookup function in place of the environment and one temporary
// file, then reads code(). An empty string means that no language was found.
TEST(DeviceLanguage, CodeOfALocaleName) {
    // After the two letters a name must end or go on with a separator: "pt-BR" gives "pt", while
    // "english" gives nothing.
    const std::pair<const char*, const char*> cases[] = {
        {"en", "en"},        {"de_DE.UTF-8", "de"}, {"FR", "fr"},      {"pt-BR", "pt"},  {"it_IT@euro", "it"},
        {"ru.KOI8-R", "ru"}, {"C", ""},             {"POSIX", ""},      {"C.UTF-8", ""},  {"", ""},
        {"english", ""},     {"e", ""},             {"../etc", ""},     {"d3", ""},       {"es_", "es"},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(engine::DeviceLanguage::codeOf(locale), code) << locale;
}

TEST(DeviceLanguage, WhereTheLanguageComesFrom) {
    const auto file = std::filesystem::temp_directory_path() / ("kitten-locale-" + std::to_string(::getpid()));
    struct Case {
        const char* option;
        std::map<std::string, std::string> environment;
        const char* fileText;  // null: no file
        const char* expected;
    };
    const Case cases[] = {
        {"it", {{"LC_ALL", "de_DE.UTF-8"}}, "LANG=fr_FR.UTF-8\n", "it"},
        {"", {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, nullptr, "de"},
        {"", {{"LC_MESSAGES", "es_ES"}, {"LANG", "en_US.UTF-8"}}, nullptr, "es"},
        {"", {{"LANG", "ru_RU.UTF-8"}}, nullptr, "ru"},
        {"", {{"LC_ALL", "C"}, {"LANG", "fr_CA.UTF-8"}}, nullptr, "fr"},  // C names no language
        {"", {}, "# system locale\nLANG=\"pt_BR.UTF-8\"\n", "pt"},
        {"", {{"LANG", "C.UTF-8"}}, "LANG=C.UTF-8\n", ""},
        {"", {}, nullptr, ""},
        {"bogus-option", {{"LANG", "it_IT"}}, nullptr, "it"},  // an option that names no language is passed over
    };
    for (const auto& c : cases) {
        // The rows share one path, so the file of the row before must go first, or a row with a
        // null fileText would still find it.
        std::filesystem::remove(file);
        // The unnamed stream closes at the end of the statement, so the text is written out before
        // the device is built.
        if (c.fileText) std::ofstream(file) << c.fileText;
        // Answers null for a name the row does not set, as getenv does; the pointer belongs to the
        // row's map, which outlives the device.
        auto env = [&c](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        };
        engine::DeviceLanguage device(c.option, env, {file});
        EXPECT_EQ(device.code(), c.expected) << c.option << " / " << (c.fileText ? c.fileText : "no file");
    }
    std::filesystem::remove(file);
}

}  // namespace
