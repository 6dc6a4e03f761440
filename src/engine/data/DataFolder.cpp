/*
 * Works out which folders the game uses and keeps a second copy of it out of the data folder. Each
 * lookup tries its sources in order and takes the first usable one; the environment and the
 * password database come in as functions, so the order can be tested without touching the process.
 * DataFolderLock::take then makes and locks the chosen folder, and the lock lasts as long as the
 * returned object.
 */
#include "engine/data/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

// An unset variable gives nullopt and one set to nothing gives an empty string; the callers here
// treat both as not set.
std::optional<std::string> DataFolder::systemEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

std::optional<std::string> DataFolder::passwordHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no limit, hence the fallback size. The entry's
    // strings lie in this buffer, so the home folder is copied out before it goes.
    std::string buffer(size > 0 ? size_t(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is not an error to getpwuid_r: it returns 0 and leaves found null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::nullopt;
    return std::string(found->pw_dir);
}

namespace {
// An XDG base folder: set, not empty and absolute, else home/fallback;
// empty when there is no home either.
fs::path xdg(const DataFolder::Env& env, const DataFolder::PasswordHome& passwordHome, const char* name,
             const char* fallback) {
    // A relative value counts as unset: XDG_DATA_HOME=data with HOME=/h gives /h/.local/share.
    if (auto v = env(name); v && !v->empty() && fs::path(*v).is_absolute()) return fs::path(*v);
    auto home = env("HOME");
    if (!home || home->empty() || !fs::path(*home).is_absolute()) home = passwordHome();
    if (!home || home->empty() || !fs::path(*home).is_absolute()) return {};
    return fs::path(*home) / fallback;
}
}  // namespace

fs::path DataFolder::resolve(const std::optional<std::string>& option, const Env& env, const PasswordHome& home) {
    // The option and KITTEN_DATA_DIR are taken as they stand, relative paths included; only the
    // XDG variables and the home folder must be absolute.
    if (option && !option->empty()) return fs::path(*option);
    if (auto v = env("KITTEN_DATA_DIR"); v && !v->empty()) return fs::path(*v);
    const fs::path base = xdg(env, home, "XDG_DATA_HOME", ".local/share");
    // An empty base must stay empty: joined with "kitten" it would become a relative path, a
    // folder inside the current one.
    return base.empty() ? base : base / "kitten";
}

fs::path DataFolder::userSettingsFile(const Env& env, const PasswordHome& home) {
    const fs::path base = xdg(env, home, "XDG_CONFIG_HOME", ".config");
    return base.empty() ? base : base / "kitten" / "settings.json";
}

std::unique_ptr<DataFolderLock> DataFolderLock::take(const fs::path& dataDir, std::string& error) {
    std::error_code ec;
    // The error is not looked at here: if the folder is still missing, the open below fails.
    fs::create_directories(dataDir, ec);
    // The folder itself is locked: no file is left behind, and a folder the
    // game may not write locks as well as any other.
    const int fd = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A lock holding -1 means "go on without one". Null is kept for the single case where the game
    // must not start.
    if (fd < 0) return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK) {
            error = "another copy of the game is running on the data folder " + dataDir.string() +
                    "; close it first, or start this one with --data-dir set to another folder";
            return nullptr;
        }
        return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

// Closing the descriptor lets the flock go; -1 means nothing was locked.
DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
