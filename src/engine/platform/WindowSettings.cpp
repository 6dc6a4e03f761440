#include "engine/platform/WindowSettings.h"

#include "engine/core/Log.h"
#include "engine/data/Settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

WindowSettings WindowSettings::read(const Settings& settings) {
    WindowSettings w;
    w.width = std::clamp(settings.getInt("window.width", w.width), 320, 16384);
    w.height = std::clamp(settings.getInt("window.height", w.height), 240, 16384);
    w.fullscreen = settings.getBool("window.fullscreen", w.fullscreen);
    w.frameCap = settings.getInt("window.frameCap", w.frameCap);
    const Json colour = settings.get("window.startColor");
    if (colour.is_array() && colour.size() == 3)
        for (size_t i = 0; i < 3; ++i)
            if (colour[i].is_number()) w.startColor[i] = std::clamp(colour[i].get<float>(), 0.0f, 1.0f);
    return w;
}

bool WindowSettings::remember(const std::filesystem::path& file, Log& log) const {
    namespace fs = std::filesystem;
    nlohmann::json doc = nlohmann::json::object();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        doc = nlohmann::json::parse(text.str(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) {
            log.warning("{}: not a JSON object, so the window size is not remembered in it", file.string());
            return false;
        }
    }
    nlohmann::json& window = doc["window"];
    if (!window.is_object()) window = nlohmann::json::object();
    window["width"] = width;
    window["height"] = height;
    window["fullscreen"] = fullscreen;

    fs::create_directories(file.parent_path(), ec);
    // Written beside the file and renamed over it, so a crash never leaves half a file.
    const fs::path temp = file.string() + ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << doc.dump(2) << '\n';
        if (!out) {
            log.warning("{}: cannot be written, so the window size is not remembered", temp.string());
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        log.warning("{}: cannot be replaced ({}), so the window size is not remembered", file.string(), ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
