/*
 * Reads the window settings into checked values, fits a wanted size to a display, and writes the
 * player's changes back at close. A close passes through rememberAtClose(), which filters out the
 * cases where nothing may be written, then remember(), which builds the list of keys and hands it
 * to rememberPlayerSettings().
 */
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
    const float scale = settings.getFloat("window.uiScale", w.uiScale);
    // Out of range means 0, the display's own scale, not the nearest limit: 0.4 and 5 both give 0,
    // as does NaN.
    w.uiScale = scale >= 0.5f && scale <= 4 ? scale : 0;
    const Json colour = settings.get("window.startColor");
    if (colour.is_array() && colour.size() == 3)
        for (size_t i = 0; i < 3; ++i)
            if (colour[i].is_number()) w.startColor[i] = std::clamp(colour[i].get<float>(), 0.0f, 1.0f);
    return w;
}

glm::ivec2 WindowSettings::fitted(glm::ivec2 wanted, glm::ivec2 usable) {
    glm::ivec2 out = glm::max(wanted, glm::ivec2(320, 240));
    // The cap comes after the 320 x 240 floor, so a smaller display wins: 300 usable gives 300.
    // Zero or less sets no cap.
    if (usable.x > 0) out.x = std::min(out.x, usable.x);
    if (usable.y > 0) out.y = std::min(out.y, usable.y);
    return out;
}

bool WindowSettings::remember(const std::filesystem::path& file, Log& log, Keys keys) const {
    std::vector<std::pair<std::string, Json>> values;
    if (keys.size) values = {{"window.width", width}, {"window.height", height}};
    if (keys.fullscreen) values.emplace_back("window.fullscreen", fullscreen);
    if (values.empty()) return true;

    return rememberPlayerSettings(file, values, "the window size", log);
}

bool WindowSettings::rememberAtClose(const Settings& settings, const std::filesystem::path& file,
                                     const WindowSettings& end, Keys changed, Log& log) {
    // Tested before the refusal, so the warning appears only when a change is really being
    // dropped.
    if (!changed.size && !changed.fullscreen) return true;
    if (settings.refused(file)) {
        log.warning("Settings {}: was refused at the start, so the window size is not remembered in it", file.string());
        return false;
    }
    return end.remember(file, log, changed);
}

}  // namespace engine
