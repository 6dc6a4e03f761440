#include "engine/data/DataFolder.h"

#include <cstdlib>

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> DataFolder::systemEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

namespace {
// An XDG base folder: set, not empty and absolute, else home/fallback.
fs::path xdg(const DataFolder::Env& env, const char* name, const char* fallback) {
    if (auto v = env(name); v && !v->empty() && fs::path(*v).is_absolute()) return fs::path(*v);
    auto home = env("HOME");
    return fs::path(home && !home->empty() ? *home : ".") / fallback;
}
}  // namespace

fs::path DataFolder::resolve(const std::optional<std::string>& option, const Env& env) {
    if (option && !option->empty()) return fs::path(*option);
    if (auto v = env("KITTEN_DATA_DIR"); v && !v->empty()) return fs::path(*v);
    return xdg(env, "XDG_DATA_HOME", ".local/share") / "kitten";
}

fs::path DataFolder::userSettingsFile(const Env& env) { return xdg(env, "XDG_CONFIG_HOME", ".config") / "kitten" / "settings.json"; }

}  // namespace engine
