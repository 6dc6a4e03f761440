#pragma once
// Screen: the size of the picture the game is drawn into, the part of it
// that is safe for controls (not under a notch or a rounded corner), and
// how many pixels make one density-independent pixel (dp). The window keeps
// it up to date; headless runs keep the defaults of a 1280 x 720 desktop
// window, all of it safe, one pixel per dp.
//
// All values are in pixels with the origin at the bottom-left corner, the
// space Input reports pointers in.

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class Screen : public EngineService {
public:
    // A rectangle on the screen: bottom-left corner and size, pixels.
    struct Area {
        vec2 position{0};
        vec2 size{0};
        friend bool operator==(const Area&, const Area&) = default;
    };

    explicit Screen(Engine& engine);

    vec2 size() const { return size_; }
    float width() const { return size_.x; }
    float height() const { return size_.y; }
    Area safeArea() const { return safeArea_; }
    // Pixels per dp: 1 on an ordinary desktop screen, 2 on a high-density one.
    float dpScale() const { return dpScale_; }
    float pixelsToDp(float pixels) const { return pixels / dpScale_; }
    float dpToPixels(float dp) const { return dp * dpScale_; }
    bool fullscreen() const { return fullscreen_; }

    // Sets the size (also the engine input's screen size), the safe area
    // (clamped to the screen) and the dp scale (at least 0.25). Raises
    // changed when anything differs.
    void set(vec2 size, Area safeArea, float dpScale, bool fullscreen = false);
    // A whole screen that is safe everywhere.
    void set(vec2 size, float dpScale = 1, bool fullscreen = false) { set(size, {{0, 0}, size}, dpScale, fullscreen); }

    Event<> changed;

private:
    Engine* engine_;
    vec2 size_{1280, 720};
    Area safeArea_{{0, 0}, {1280, 720}};
    float dpScale_ = 1;
    bool fullscreen_ = false;
};

}  // namespace engine
