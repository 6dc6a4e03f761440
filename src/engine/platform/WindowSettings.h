#pragma once
// WindowSettings: the window's size, full-screen state, frame cap and first
// colour, read from the settings (window.width, window.height,
// window.fullscreen, window.frameCap, window.uiScale, window.startColor) and remembered in the player's settings file when the
// window closes, so the next start opens the window as the player left it.
//
// Only what the player changed is remembered: a size chosen by resizing the
// window, full screen switched with F11. A size given for one run with
// --set, or one the display made smaller, is not written anywhere.

#include <glm/vec2.hpp>

#include <filesystem>

namespace engine {

class Log;
class Settings;

struct WindowSettings {
    int width = 1280;       // pixels of the window (not full screen)
    int height = 720;
    bool fullscreen = false;
    int frameCap = 60;      // frames per second the window aims for; -1 runs free
    float uiScale = 0;      // pixels per screen point for the UI; 0: the display's (Window::displayScale)
    // The colour of the window's very first frame, shown as soon as it opens
    // and before the first scene is drawn: the boot screen's own, so the
    // start looks like one picture. [r, g, b], 0 to 1.
    float startColor[3] = {0, 0, 0};

    // The values of settings, each falling back to the default above; sizes
    // below 320 x 240 or above 16384 are raised or lowered into that range.
    static WindowSettings read(const Settings& settings);

    // A window size that fits the display's usable area (the screen less
    // its panels): never larger than it, and no smaller than 320 x 240
    // unless the display itself is.
    static glm::ivec2 fitted(glm::ivec2 wanted, glm::ivec2 usable);

    // Which values remember() writes.
    struct Keys {
        bool size;
        bool fullscreen;
    };

    // Writes the chosen keys into the "window" object of the player's JSON
    // file, keeping everything else in it, through a temporary file renamed
    // over it (over a link's target when the file is a link). A file that is
    // not a JSON object, too large or nested too deep is left alone, with a
    // warning, so nothing the player wrote is lost. Returns whether the file
    // now holds the values.
    bool remember(const std::filesystem::path& file, Log& log, Keys keys) const;
    bool remember(const std::filesystem::path& file, Log& log) const { return remember(file, log, Keys{true, true}); }

    // The close step: writes the keys the player changed into the player's
    // file, unless settings refused that file at the start (then it is
    // neither read again nor written, and a warning says so).
    static bool rememberAtClose(const Settings& settings, const std::filesystem::path& file, const WindowSettings& end,
                                Keys changed, Log& log);
};

}  // namespace engine
