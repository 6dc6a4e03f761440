// The UI's share of a frame: a menu of 200 elements (panels, buttons with
// labels, a slider, a scroll list, the joystick) laid out, routed and turned
// into a draw list, with a label changing every frame and a finger on the
// joystick; and the heap allocations such a frame makes once settled
// (should be 0). Headless: the renderer's own cost is not included.

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include "support/FrameLoop.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

using namespace engine;

// Builds a headless menu in its own engine and times the UI's work on it in three ways. The
// constructor makes the tree through element(), panel() and label(), and queues a touch that waits
// for the first frame. The frame benchmark sends text changes and finger moves through
// engine.frame(); the layout and hit-test benchmarks run one frame first, then call the UiSystem
// directly. The raw pointers refer into the engine beside them, so they are good only while the
// Menu lives.
struct Menu {
    Engine engine{1};
    UiSystem* ui = nullptr;
    Text* coins = nullptr;
    int elements = 0;

    // Anchors and pivot all sit at {0, 0}, so r reads as an offset from the parent's zero corner
    // plus a size. The canvas root is made without this helper and is not tallied.
    GameObject* element(const char* name, Transform* parent, Rect r) {
        GameObject* go = engine.activeScene().createObject(name, parent);
        auto* rt = go->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = r.min();
        rt->sizeDelta = r.size();
        ++elements;
        return go;
    }
    UiImage* panel(GameObject* go) {
        auto* image = go->addComponent<UiImage>();
        image->cornerRadius = 16;
        image->shadowColor = Color(0, 0, 0, 0.35f);
        return image;
    }
    Text* label(GameObject* parent, const char* text) {
        GameObject* go = element("Label", &parent->transform(), {0, 0, 0, 0});
        // Replaces the empty rect given above, so the label takes its size from its parent.
        go->getComponent<RectTransform>()->stretch();
        auto* t = go->addComponent<Text>();
        t->text = text;
        t->fontSize = 26;
        t->alignment = TextAnchor::MiddleCenter;
        // Keeps the text out of pointer hits, which then reach the button or row behind it.
        t->raycastTarget = false;
        return t;
    }

    Menu() {
        engine.log().clearSinks();
        ui = &engine.addService<UiSystem>(engine);
        GameObject* root = engine.activeScene().createObject("Canvas");
        root->addComponent<Canvas>();
        Transform* canvas = &root->transform();
        // 30 buttons with labels in panels: 90 elements.
        for (int i = 0; i < 30; ++i) {
            GameObject* box = element("Panel", canvas, {float(20 + (i % 6) * 200), float(20 + (i / 6) * 110), 190, 100});
            panel(box);
            GameObject* b = element("Button", &box->transform(), {10, 10, 170, 80});
            panel(b)->color = Color(1, 0.75f, 0.2f, 1);
            b->addComponent<Button>();
            label(b, i % 2 ? "Играть" : "Schöne Grüße");
        }
        // A scroll list of 50 rows with labels: 102 elements.
        GameObject* list = element("List", canvas, {900, 100, 300, 500});
        panel(list);
        list->addComponent<ScrollRect>();
        GameObject* content = element("Content", &list->transform(), {0, 0, 300, 50 * 60});
        auto* crt = content->getComponent<RectTransform>();
        // Moves the content to the other end of the list's y axis, still at offset zero. It is 50
        // * 60 = 3000 high in a list of 500, so there is plenty to scroll.
        crt->anchorMin = crt->anchorMax = crt->pivot = {0, 1};
        list->getComponent<ScrollRect>()->content = crt;
        for (int i = 0; i < 50; ++i) {
            GameObject* row = element("Row", &content->transform(), {0, float(i * 60), 300, 56});
            panel(row);
            label(row, "Шляпа / Chapeau");
        }
        // The coin counter, the slider and the joystick: 8 elements.
        GameObject* counter = element("Coins", canvas, {20, 650, 300, 60});
        coins = label(counter, "0");
        GameObject* volume = element("Volume", canvas, {400, 650, 300, 40});
        panel(volume);
        auto* slider = volume->addComponent<Slider>();
        GameObject* fill = element("Fill", &volume->transform(), {0, 0, 0, 40});
        panel(fill);
        slider->fillRect = fill->getComponent<RectTransform>();
        GameObject* ring = element("Joystick", canvas, {40, 40, 240, 240});
        panel(ring);
        auto* stick = ring->addComponent<Joystick>();
        GameObject* knob = element("Knob", &ring->transform(), {90, 90, 60, 60});
        panel(knob);
        stick->handle = knob->getComponent<RectTransform>();
        // The middle of the ring: 40 + 240 / 2 on both axes. No TouchUp follows, so finger 1 stays
        // down for the moves sent under the same id.
        engine.pendingInput().push(InputEvent::touch(InputEvent::Type::TouchDown, 1, {160, 160}));
    }
};

void BM_UiFrame200Elements(benchmark::State& state) {
    Menu menu;
    const std::string numbers[4] = {"120", "121", "122", "123"};
    int frame = 0;
    auto step = [&] {
        menu.coins->text = numbers[frame % 4];
        // The finger circles on the joystick.
        const float a = float(frame) * 0.1f;
        // Queued before frame() so that this frame sees it. The radius of 80 stays inside the
        // ring's half-width of 120, and 0.1 radian a frame makes a full turn in about 63 frames.
        menu.engine.pendingInput().push(
            InputEvent::touch(InputEvent::Type::TouchMove, 1, {160 + 80 * std::cos(a), 160 + 80 * std::sin(a)}));
        menu.engine.frame(1.0 / 60);
        ++frame;
    };
    for (int i = 0; i < 30; ++i) step();  // settle: glyphs rasterised, capacities grown
    // The frame number carries on from the warm-up, which has already shown all four texts, so the
    // first timed frame is number 30.
    timeFrames(state, step);
    state.counters["elements"] = menu.elements;
    state.counters["commands"] = double(menu.ui->drawList().commands().size());
}
BENCHMARK(BM_UiFrame200Elements)->Unit(benchmark::kMicrosecond);

void BM_UiLayout200Elements(benchmark::State& state) {
    Menu menu;
    menu.engine.frame(1.0 / 60);
    for (auto _ : state) menu.ui->layout();
}
BENCHMARK(BM_UiLayout200Elements)->Unit(benchmark::kMicrosecond);

void BM_UiHitTest200Elements(benchmark::State& state) {
    Menu menu;
    menu.engine.frame(1.0 / 60);
    menu.ui->layout();
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(menu.ui->pointerAt({x, 300}).ui);
        // Sweeps 0, 7, ... 1274 and starts again, 183 points in all, so the timing averages over
        // different places in the menu.
        x = x > 1270 ? 0 : x + 7;
    }
}
BENCHMARK(BM_UiHitTest200Elements)->Unit(benchmark::kMicrosecond);

}  // namespace
