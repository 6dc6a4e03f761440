#pragma once
// WindowSettings: the window's size, full-screen state, frame cap and first
// colour, read from the settings (window.width, window.height,
// window.fullscreen, window.frameCap, window.startColor) and remembered in the player's settings file when the
// window closes, so the next start opens the window as it was left.

#include <filesystem>

namespace engine {

class Log;
class Settings;

struct WindowSettings {
    int width = 1280;       // pixels of the window (not full screen)
    int height = 720;
    bool fullscreen = false;
    int frameCap = 60;      // frames per second the window aims for; -1 runs free
    // The colour of the window's very first frame, shown as soon as it opens
    // and before the first scene is drawn: the boot screen's own, so the
    // start looks like one picture. [r, g, b], 0 to 1.
    float startColor[3] = {0, 0, 0};

    // The values of settings, each falling back to the default above; sizes
    // below 320 x 240 or above 16384 are raised or lowered into that range.
    static WindowSettings read(const Settings& settings);

    // Writes width, height and fullscreen into the "window" object of the
    // JSON file, keeping everything else in it. A file that exists but is
    // not a JSON object is left alone, with a warning, so nothing the player
    // wrote is lost. Returns whether the file now holds the values.
    bool remember(const std::filesystem::path& file, Log& log) const;
};

}  // namespace engine
