#pragma once
// Window: the game's SDL window with its OpenGL 3.3 core context, and the
// devices that reach the game through it.
//
//   keyboard  keys by their place on the keyboard (see SdlKeyMap.h);
//             F11 and Alt+Enter toggle full screen and are not passed on
//   mouse     left, right and middle buttons and movement
//   touch     each finger a touch, in pixels; SDL's mouse events made
//             from touches are dropped so a tap is not seen twice
//   gamepads  game controllers, plugged in and out while the game runs
//             (see GamepadMapper.h)
// Positions are pixels of the drawable (high-DPI aware), origin at the
// bottom-left corner, as Input reports them. Losing focus lets go of every
// held key, button and touch and calls onApplicationPause(true) on the
// game's components; regaining it calls onApplicationPause(false).

#include "engine/core/Input.h"
#include "engine/platform/GamepadMapper.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

struct SDL_Window;
typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace engine {

class Engine;
class Log;

class Window {
public:
    struct Options {
        std::string title = "Kitten";
        int width = 1280;         // window size in screen points
        int height = 720;
        bool fullscreen = false;  // the desktop's full screen
        bool resizable = true;
        bool vsync = true;        // wait for the display between frames
        bool hidden = false;      // never shown (the picture tool draws in it unseen)
    };

    explicit Window(Log& log);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and its GL context. False, with an error naming what
    // failed (no display, no OpenGL 3.3), when it cannot.
    bool open(const Options& options);
    bool isOpen() const { return window_ != nullptr; }

    // Handles everything SDL has for the window since the last call: input
    // goes into engine.pendingInput() for the next frame, focus changes to
    // the components, resizes to the engine's screen size.
    void pollEvents(Engine& engine);
    // The player closed the window (or the system asked the game to quit).
    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    // Shown on screen; the window is minimised (nothing needs drawing).
    bool minimized() const { return minimized_; }
    bool focused() const { return focused_; }

    // Shows the frame just drawn.
    void swap();
    // Shows a frame of one colour (r, g, b 0 to 1) at once.
    void showColor(float r, float g, float b);
    // Takes the window off the screen (a message shown instead of the game).
    void hide();

    // Pixels of the picture (larger than the window size on high-DPI screens).
    glm::ivec2 drawableSize() const;
    // Screen points of the window.
    glm::ivec2 windowSize() const;
    // Drawable pixels per screen point: 1, or 2 on a high-DPI screen.
    float pixelRatio() const;

    void setFullscreen(bool fullscreen);
    bool fullscreen() const { return fullscreen_; }
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    // The size the window has (or will have again) when not full screen.
    glm::ivec2 windowedSize() const { return windowedSize_; }
    // Whether the player resized the window, or switched full screen with
    // F11 or Alt+Enter, since it opened: only those choices are remembered.
    bool resizedByPlayer() const { return resizedByPlayer_; }
    bool fullscreenChangedByPlayer() const { return fullscreenChangedByPlayer_; }

    // A drawable pixel, bottom-left origin, from a window point (top-left origin).
    glm::vec2 toPixels(float x, float y) const;

private:
    void handle(const SDL_Event& e, Engine& engine);
    void handleKey(const SDL_Event& e, InputQueue& queue);
    void openController(int deviceIndex);
    void closeController(int32_t instanceId);
    void pollGamepads(InputQueue& queue);
    void letGoOfEverything(InputQueue& queue);
    int touchIdFor(int64_t finger, bool create);

    Log* log_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsSdl_ = false;
    bool quit_ = false;
    bool minimized_ = false;
    bool focused_ = true;
    bool fullscreen_ = false;
    glm::ivec2 windowedSize_{1280, 720};
    bool resizedByPlayer_ = false;
    bool fullscreenChangedByPlayer_ = false;
    glm::vec2 mouse_{0};  // pixels, for events that have no position of their own

    // What is held, so losing focus can let go of it.
    std::set<Key> keys_;
    std::set<MouseButton> buttons_;
    std::map<int64_t, int> touches_;  // SDL finger id to the engine's touch id
    int nextTouchId_ = 1;

    std::map<int32_t, SDL_GameController*> controllers_;  // by joystick instance id
    GamepadMapper gamepad_;
};

}  // namespace engine
