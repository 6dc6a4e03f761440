#include "engine/platform/WindowSettings.h"

#include "engine/core/Log.h"
#include "engine/data/FileWrite.h"
#include "engine/data/Settings.h"

#include <algorithm>
#include <system_error>

namespace engine {

WindowSettings WindowSettings::read(const Settings& settings) {
    WindowSettings w;
    w.width = std::clamp(settings.getInt("window.width", w.width), 320, 16384);
    w.height = std::clamp(settings.getInt("window.height", w.height), 240, 16384);
    w.fullscreen = settings.getBool("window.fullscreen", w.fullscreen);
    w.frameCap = settings.getInt("window.frameCap", w.frameCap);
    return w;
}

glm::ivec2 WindowSettings::fitted(glm::ivec2 wanted, glm::ivec2 usable) {
    glm::ivec2 out = glm::max(wanted, glm::ivec2(320, 240));
    if (usable.x > 0) out.x = std::min(out.x, usable.x);
    if (usable.y > 0) out.y = std::min(out.y, usable.y);
    return out;
}

bool WindowSettings::remember(const std::filesystem::path& file, Log& log, Keys keys) const {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, Json>> values;
    if (keys.size) values = {{"window.width", width}, {"window.height", height}};
    if (keys.fullscreen) values.emplace_back("window.fullscreen", fullscreen);
    if (values.empty()) return true;

    std::string text;
    std::error_code ec;
    if (fs::exists(file, ec)) {
        if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > kMaxSettingsFileBytes) {
            log.warning("{}: not a settings file (a regular file up to 4 MB), so the window size is not remembered in it",
                        file.string());
            return false;
        }
        if (!readSettingsFile(file, text)) {
            log.warning("{}: cannot be read, so the window size is not remembered in it", file.string());
            return false;
        }
    } else if (fs::is_symlink(fs::symlink_status(file, ec))) {
        log.warning("{}: a link to nothing, so the window size is not remembered", file.string());
        return false;
    }
    std::string why;
    const std::optional<std::string> updated = settingsTextWith(text, values, why);
    if (!updated) {
        log.warning("{}: {}, so the window size is not remembered in it", file.string(), why);
        return false;
    }
    if (!writeFileReplacing(file, *updated, why)) {
        log.warning("{}: cannot be written ({}), so the window size is not remembered", file.string(), why);
        return false;
    }
    return true;
}

bool WindowSettings::rememberAtClose(const Settings& settings, const std::filesystem::path& file,
                                     const WindowSettings& end, Keys changed, Log& log) {
    if (!changed.size && !changed.fullscreen) return true;
    if (settings.refused(file)) {
        log.warning("Settings {}: was refused at the start, so the window size is not remembered in it", file.string());
        return false;
    }
    return end.remember(file, log, changed);
}

}  // namespace engine
