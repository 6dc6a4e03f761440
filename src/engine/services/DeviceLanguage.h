#pragma once
// DeviceLanguage: the language the device is set to, as a two-letter code
// ("en", "ru"), read once when the service is made: the --lang option, else
// the first of LC_ALL, LC_MESSAGES and LANG that names a language, else the
// system's preferred locale (/etc/locale.conf, /etc/default/locale). "C" and
// "POSIX" name no language. Empty when nothing names one.

#include "engine/core/Engine.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DeviceLanguage : public EngineService {
public:
    using Environment = std::function<const char*(const char*)>;

    // option: the --lang value (may be empty). environment and systemFiles
    // are there so tests can stand in for the machine.
    explicit DeviceLanguage(std::string option, Environment environment = {},
                            std::vector<std::filesystem::path> systemFiles = {"/etc/locale.conf",
                                                                              "/etc/default/locale"});

    // Two lower-case letters, or empty when unknown.
    const std::string& code() const { return code_; }
    bool is(std::string_view twoLetters) const { return code_ == twoLetters; }

    // The two-letter code a locale or language name starts with
    // ("de_AT.UTF-8" -> "de", "FR" -> "fr", "pt-BR" -> "pt"); empty for "C",
    // "POSIX" and anything else that names no language.
    static std::string codeOf(std::string_view locale);

private:
    std::string code_;
};

}  // namespace engine
