#pragma once
// A small UI scene for the tests: an 800 x 600 screen, the UI system, a
// canvas of one pixel per unit, and helpers to build elements and to press,
// move and release the mouse and fingers a frame at a time.

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "support/TestEngine.h"

namespace test {

// Counts the taps its object receives.
class TapCounter : public engine::Component {
public:
    int taps = 0;
    void onTap() override { ++taps; }
};

class UiTest : public EngineTest {
protected:
    UiTest() {
        engine->input().setScreenSize({800, 600});
        ui = &engine->addService<engine::UiSystem>(*engine);
        canvasObject = make("Canvas");
        canvas = canvasObject->addComponent<engine::Canvas>();
        canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
        canvas->scaleFactor = 1;
    }

    // A rectangle anchored at its parent's bottom-left corner: x, y, width, height in parent units.
    engine::GameObject* rect(const char* name, engine::Rect r, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = make(name, &(parent ? parent : canvasObject)->transform());
        auto* rt = go->addComponent<engine::RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        return go;
    }
    // A rectangle with a plain image that catches pointers.
    engine::GameObject* panel(const char* name, engine::Rect r, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = rect(name, r, parent);
        go->addComponent<engine::UiImage>();
        return go;
    }
    // A panel with a button that counts its clicks and taps.
    engine::Button* button(const char* name, engine::Rect r, int* clicks, engine::GameObject* parent = nullptr) {
        engine::GameObject* go = panel(name, r, parent);
        auto* b = go->addComponent<engine::Button>();
        if (clicks) b->onClick.addListener([clicks] { ++*clicks; });
        return b;
    }

    void push(const engine::InputEvent& e) { engine->pendingInput().push(e); }
    void mouseDown(engine::vec2 p) { push(engine::InputEvent::mouseDown(engine::MouseButton::Left, p)); }
    void mouseMove(engine::vec2 p) { push(engine::InputEvent::mouseMove(p)); }
    void mouseUp(engine::vec2 p) { push(engine::InputEvent::mouseUp(engine::MouseButton::Left, p)); }
    void touchDown(int id, engine::vec2 p) { push(engine::InputEvent::touch(engine::InputEvent::Type::TouchDown, id, p)); }
    void touchMove(int id, engine::vec2 p) { push(engine::InputEvent::touch(engine::InputEvent::Type::TouchMove, id, p)); }
    void touchUp(int id, engine::vec2 p) { push(engine::InputEvent::touch(engine::InputEvent::Type::TouchUp, id, p)); }
    void frame() { frames(1); }
    // Presses and releases the mouse at p, a frame each.
    void clickAt(engine::vec2 p) {
        mouseDown(p);
        frame();
        mouseUp(p);
        frame();
    }

    engine::UiSystem* ui = nullptr;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
};

}  // namespace test
