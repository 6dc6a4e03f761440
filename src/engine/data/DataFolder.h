#pragma once
// DataFolder: where the game keeps what it writes, and where the player's
// own settings file is.
//
// Data: the --data-dir option, else $KITTEN_DATA_DIR, else
// $XDG_DATA_HOME/kitten, else ~/.local/share/kitten. Settings of the player:
// $XDG_CONFIG_HOME/kitten/settings.json, else ~/.config/kitten/settings.json.
// Empty or relative XDG variables are ignored, as the XDG rules say. The
// home folder ~ is $HOME, else the user's home in the password database;
// with neither there is no folder (an empty path), never the current one.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class DataFolder {
public:
    // Reads an environment variable; tests pass their own.
    using Env = std::function<std::optional<std::string>(const char* name)>;
    // The user's home folder from the password database; tests pass their own.
    using PasswordHome = std::function<std::optional<std::string>()>;
    static std::optional<std::string> systemEnv(const char* name);
    static std::optional<std::string> passwordHome();

    // Empty when no folder can be named (see above).
    static std::filesystem::path resolve(const std::optional<std::string>& option, const Env& env = systemEnv,
                                         const PasswordHome& home = passwordHome);
    static std::filesystem::path userSettingsFile(const Env& env = systemEnv, const PasswordHome& home = passwordHome);
};

// One copy of the game per data folder: held while the game runs (an
// exclusive flock on the folder, which the system lets go when the process
// ends in any way, a kill included).
class DataFolderLock {
public:
    // The lock, or null with the reason in error: another copy holds it.
    // A folder that cannot be made or opened is not locked; the store
    // reports why it cannot save there.
    static std::unique_ptr<DataFolderLock> take(const std::filesystem::path& dataDir, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
