/*
 * Opens the SDL window with its OpenGL context and turns SDL's events into the engine's input.
 * Each pollEvents drains the event queue through handle, then reads the controllers, then passes
 * on the drawable size. Held keys, mouse buttons and touches are recorded as they go down, so that
 * losing the focus can release exactly those. The windowed size is remembered apart from full
 * screen, so leaving full screen can restore it.
 */
#include "engine/platform/Window.h"

#include "engine/platform/WindowSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlKeyMap.h"
#include "engine/render/gl/GlApi.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

Window::Window(Log& log) : log_(&log) {}

// Controllers, context and window go before SDL_Quit, since closing them needs SDL still running.
Window::~Window() {
    for (auto& [id, pad] : controllers_) SDL_GameControllerClose(pad);
    controllers_.clear();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsSdl_) SDL_Quit();
}

namespace {

// Without a window this asks about display 0. A failed query or an unusable value gives 1; 144 dpi
// gives 1.5 and 110 dpi gives 1.25.
float dpiScaleOf(SDL_Window* window) {
    const int display = window ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
    float hdpi = 0;
    if (SDL_GetDisplayDPI(display, nullptr, &hdpi, nullptr) != 0 || !(hdpi > 0)) return 1;
    // Quarter steps, as desktops offer them; a screen a little under 96 dpi is an ordinary one.
    return std::clamp(std::round(hdpi / 96.0f * 4) / 4, 1.0f, 4.0f);
}

}  // namespace

bool Window::open(const Options& options) {
    // Taps come as touches; SDL's copies of them as mouse clicks would land twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keeps a full screen window from being minimised when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log_->error("Window: SDL cannot start its video ({}); is there a display (DISPLAY)?", SDL_GetError());
        return false;
    }
    // From here on the destructor has to quit SDL, even if a later step fails.
    ownsSdl_ = true;
    // Started apart from the video, so a failure here costs only the controllers and not the
    // window.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log_->info("Window: game controllers are not available here ({})", SDL_GetError());

    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene has its own depth buffer
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    // Never larger than the display's usable area, so the whole window, its
    // title bar included, is on screen (SDL centres it on the first display).
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
    // On a desktop that scales through the display's dots per inch (X11), the
    // size asked for is in screen points too: the window keeps its physical size.
    dpiScale_ = dpiScaleOf(nullptr);
    // 1280x720 at a scale of 1.5 asks for 1920x1080.
    const glm::ivec2 wanted(int(std::lround(options.width * dpiScale_)), int(std::lround(options.height * dpiScale_)));
    windowedSize_ = WindowSettings::fitted(wanted, {usable.w, usable.h});
    // The request is raised to 320x240 for the comparison, so a smaller one opened at that minimum
    // is not logged as too big for the display.
    if (windowedSize_ != glm::ivec2(std::max(wanted.x, 320), std::max(wanted.y, 240)))
        log_->info("Window: {}x{} does not fit the display's {}x{}; opening {}x{}", wanted.x, wanted.y, usable.w,
                   usable.h, windowedSize_.x, windowedSize_.y);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowedSize_.x,
                               windowedSize_.y, flags);
    if (!window_) {
        log_->error("Window: cannot open a {}x{} window: {}", windowedSize_.x, windowedSize_.y, SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        log_->error("Window: no OpenGL 3.3 core context: {}", SDL_GetError());
        SDL_DestroyWindow(window_);
        // The other methods take a null window_ to mean that nothing is open.
        window_ = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // Adaptive sync where the driver has it, else plain sync, else none.
    if (options.vsync) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    fullscreen_ = options.fullscreen;
    log_->info("Window: {} on {} ({} video, display scale {})", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)), SDL_GetCurrentVideoDriver(), displayScale());
    return true;
}

glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::windowSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

float Window::pixelRatio() const {
    const glm::ivec2 points = windowSize(), pixels = drawableSize();
    return points.x > 0 ? float(pixels.x) / float(points.x) : 1.0f;
}

// A display can be scaled in two ways. If the drawable has more pixels than the window has points,
// that ratio is the scale (3840 over 1920 gives 2); otherwise the scale comes from the dpi. The
// margin of 0.01 absorbs rounding.
float Window::displayScale() const {
    const float ratio = pixelRatio();
    return ratio > 1.01f ? ratio : dpiScale_;
}

// SDL counts y down from the top, and the result counts up from the bottom. In an 800x600 window
// with 1600x1200 pixels, (100, 50) becomes (200, 1100). The minimum of 1 avoids dividing by zero
// without a window.
glm::vec2 Window::toPixels(float x, float y) const {
    const glm::vec2 points = glm::max(glm::vec2(windowSize()), glm::vec2(1));
    const glm::vec2 pixels = glm::vec2(drawableSize());
    const glm::vec2 scale = pixels / points;
    return {x * scale.x, pixels.y - y * scale.y};
}

void Window::setFullscreen(bool fullscreen) {
    if (!window_ || fullscreen == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log_->warning("Window: cannot {} full screen: {}", fullscreen ? "enter" : "leave", SDL_GetError());
        return;
    }
    // Set only after SDL agreed, so a refused change can be tried again.
    fullscreen_ = fullscreen;
    if (!fullscreen) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
}

void Window::hide() {
    if (window_) SDL_HideWindow(window_);
}

// Draws straight to the window and shows it at once. Frame buffer 0 stays bound and the clear
// colour stays changed afterwards.
void Window::showColor(float r, float g, float b) {
    if (!window_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);
}

void Window::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void Window::pollEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, engine);
    // Read after the events, so a controller plugged in during this poll already counts. The size
    // comes last for the same reason: it includes any resize just handled.
    pollGamepads(engine.pendingInput());
    engine.input().setScreenSize(glm::vec2(drawableSize()));
}

void Window::handle(const SDL_Event& e, Engine& engine) {
    InputQueue& queue = engine.pendingInput();
    switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Losing the focus and being minimised can both arrive for one departure. The flag
            // lets only the first release the input and report it.
            if (!focused_) break;
            focused_ = false;
            letGoOfEverything(queue);
            queue.push(InputEvent::focus(true));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (focused_) break;
            focused_ = true;
            queue.push(InputEvent::focus(false));
            break;
        // The new display may have another dpi.
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: dpiScale_ = dpiScaleOf(window_); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            // Some window managers minimise without taking the focus away: the game is left all the same.
            if (focused_) {
                focused_ = false;
                letGoOfEverything(queue);
                queue.push(InputEvent::focus(true));
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: minimized_ = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A full screen or maximised size is not the one to return to, so it is not
            // remembered.
            if (!fullscreen_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED))
                windowedSize_ = {e.window.data1, e.window.data2};
            break;
        // Sent only for a change from outside the game: the player dragging the window's edge.
        case SDL_WINDOWEVENT_RESIZED:
            if (!fullscreen_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED)) {
                windowedSize_ = {e.window.data1, e.window.data2};
                resizedByPlayer_ = true;
            }
            break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(e, queue); break;
    case SDL_MOUSEMOTION:
        // Mouse events that SDL makes from touches carry this id; the finger events below already
        // cover them.
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        mouse_ = toPixels(float(e.motion.x), float(e.motion.y));
        queue.push(InputEvent::mouseMove(mouse_));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        MouseButton b;
        if (e.button.button == SDL_BUTTON_LEFT) b = MouseButton::Left;
        else if (e.button.button == SDL_BUTTON_RIGHT) b = MouseButton::Right;
        else if (e.button.button == SDL_BUTTON_MIDDLE) b = MouseButton::Middle;
        else break;
        mouse_ = toPixels(float(e.button.x), float(e.button.y));
        // A release is passed on only if its press was recorded, so a button already let go by a
        // loss of focus is not released twice.
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            buttons_.insert(b);
            queue.push(InputEvent::mouseDown(b, mouse_));
        } else if (buttons_.erase(b)) {
            queue.push(InputEvent::mouseUp(b, mouse_));
        }
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Fingers come in shares of the window.
        const glm::vec2 size(drawableSize());
        // SDL measures fingers from the top: y 0.25 in a drawable 1200 high becomes 900.
        const glm::vec2 p(e.tfinger.x * size.x, (1 - e.tfinger.y) * size.y);
        // Only a finger going down may start a touch. Moves and lifts of an unknown finger, such
        // as one cancelled when the focus was lost, get 0 and are dropped.
        const int id = touchIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (id == 0) break;
        if (e.type == SDL_FINGERDOWN) {
            queue.push(InputEvent::touch(InputEvent::Type::TouchDown, id, p));
        } else if (e.type == SDL_FINGERMOTION) {
            queue.push(InputEvent::touch(InputEvent::Type::TouchMove, id, p));
        } else {
            queue.push(InputEvent::touch(InputEvent::Type::TouchUp, id, p));
            // Forgotten after the lift, so if SDL uses the finger id again it counts as a new
            // touch.
            touches_.erase(e.tfinger.fingerId);
        }
        break;
    }
    // For an added device SDL gives its index, for a removed one its instance id; the two are not
    // interchangeable.
    case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: closeController(e.cdevice.which); break;
    default: break;
    }
}

void Window::handleKey(const SDL_Event& e, InputQueue& queue) {
    // A held key counts as one press, so the system's key repeat is dropped.
    if (e.key.repeat) return;
    const SDL_Scancode code = e.key.keysym.scancode;
    const bool down = e.type == SDL_KEYDOWN;
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    // F11 and Alt+Enter act on the press and return before reaching the game's queue.
    if (code == SDL_SCANCODE_F11 || (enter && (e.key.keysym.mod & KMOD_ALT))) {
        if (down) {
            toggleFullscreen();
            fullscreenChangedByPlayer_ = true;
        }
        return;
    }
    const Key key = keyFromScancode(code);
    if (key == Key::None) return;
    if (down) {
        keys_.insert(key);
        queue.push(InputEvent::keyDown(key));
    } else if (keys_.erase(key)) {
        queue.push(InputEvent::keyUp(key));
    }
}

// Gives SDL's finger ids small numbers of our own, counted upwards and not reused when a touch
// ends. 0 means there is no such touch.
int Window::touchIdFor(int64_t finger, bool create) {
    auto it = touches_.find(finger);
    if (it != touches_.end()) return it->second;
    if (!create) return 0;
    const int id = nextTouchId_++;
    touches_[finger] = id;
    return id;
}

// Clearing each set makes handle ignore the real releases that arrive later. No position is kept
// for a touch, so cancels carry the mouse's last one.
void Window::letGoOfEverything(InputQueue& queue) {
    for (Key k : keys_) queue.push(InputEvent::keyUp(k));
    keys_.clear();
    for (MouseButton b : buttons_) queue.push(InputEvent::mouseUp(b, mouse_));
    buttons_.clear();
    for (auto& [finger, id] : touches_) queue.push(InputEvent::touch(InputEvent::Type::TouchCancel, id, mouse_));
    touches_.clear();
    gamepad_.releaseAll(queue);
}

void Window::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        log_->warning("Window: cannot open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL can announce a controller that is already open. Opening it again only raised SDL's count
    // of users, and this close lowers it again.
    if (controllers_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    controllers_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    log_->info("Window: game controller connected: {}", name ? name : "unnamed");
}

// Whatever the pad held is let go by the next pollGamepads, which no longer finds it.
void Window::closeController(int32_t instanceId) {
    auto it = controllers_.find(instanceId);
    if (it == controllers_.end()) return;
    SDL_GameControllerClose(it->second);
    controllers_.erase(it);
    log_->info("Window: game controller disconnected");
}

void Window::pollGamepads(InputQueue& queue) {
    if (controllers_.empty()) {
        // Costs nothing when repeated every frame: the mapper sends only changes.
        gamepad_.releaseAll(queue);
        return;
    }
    // Losing the focus has released the pad's controls, and reading them now would press them
    // again.
    if (!focused_) return;
    GamepadMapper::State s;
    // Below any real length, so even a resting first pad is taken.
    float strongest = -1;
    for (auto& [id, pad] : controllers_) {
        auto axis = [pad](SDL_GameControllerAxis a) {
            // The raw axis runs from -32768 to 32767, so its lowest value would come out just
            // under -1.
            return std::max(-1.0f, float(SDL_GameControllerGetAxis(pad, a)) / 32767.0f);
        };
        // SDL's stick y grows downwards.
        const vec2 stick(axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY));
        // The stick pushed furthest wins whole, while buttons held on any pad are joined together.
        if (glm::length(stick) > strongest) {
            strongest = glm::length(stick);
            s.stick = stick;
        }
        auto held = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
        s.up |= held(SDL_CONTROLLER_BUTTON_DPAD_UP);
        s.down |= held(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        s.left |= held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        s.right |= held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        s.south |= held(SDL_CONTROLLER_BUTTON_A);
        s.west |= held(SDL_CONTROLLER_BUTTON_X);
        s.east |= held(SDL_CONTROLLER_BUTTON_B);
        s.start |= held(SDL_CONTROLLER_BUTTON_START);
        s.back |= held(SDL_CONTROLLER_BUTTON_BACK);
        s.north |= held(SDL_CONTROLLER_BUTTON_Y);
        s.leftShoulder |= held(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        s.rightShoulder |= held(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    }
    gamepad_.update(s, queue);
}

}  // namespace engine
