#pragma once
// DataFolder: where the game keeps what it writes, and where the player's
// own settings file is.
//
// Data: the --data-dir option, else $KITTEN_DATA_DIR, else
// $XDG_DATA_HOME/kitten, else ~/.local/share/kitten. Settings of the player:
// $XDG_CONFIG_HOME/kitten/settings.json, else ~/.config/kitten/settings.json.
// Empty or relative XDG variables are ignored, as the XDG rules say.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class DataFolder {
public:
    // Reads an environment variable; tests pass their own.
    using Env = std::function<std::optional<std::string>(const char* name)>;
    static std::optional<std::string> systemEnv(const char* name);

    static std::filesystem::path resolve(const std::optional<std::string>& option, const Env& env = systemEnv);
    static std::filesystem::path userSettingsFile(const Env& env = systemEnv);
};

}  // namespace engine
