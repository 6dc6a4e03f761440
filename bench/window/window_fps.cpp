// Frames per second of the window: a furnished room of 200 objects under
// the sun, with sparkles, and a UI of 200 elements (rounded panels with
// soft shadows, and text labels) at each quality level. Each iteration is
// one whole frame: input, the engine's frame, drawing, and the swap, with
// vsync off. Needs a display; run it under Xvfb on a machine without one.

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace engine;

namespace {

// Opens one window, fills one scene and draws it at three quality levels. stage() builds the Stage
// on first use and hands the same one to each later run; BM_WindowFrame checks its error, sets the
// level and loops over whole frames. Members are destroyed in reverse order, so the renderer goes
// before the window and the engine goes last. The raw pointers stay good when the Stage is moved,
// because the engine itself sits on the heap. An empty error means that everything was set up.
struct Stage {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    RenderWorld* world = nullptr;
    QualitySettings* quality = nullptr;
    UiSystem* ui = nullptr;
    std::string error;
};

// Makes a new Material on each call, so no two objects share one even where their colours match.
// Transparency is a flag of its own: an alpha below 1 in the colour does not set it.
std::shared_ptr<const Material> paint(Color c, bool transparent = false) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->transparent = transparent;
    return m;
}

void buildRoom(Scene& scene) {
    const MeshShape shapes[] = {MeshShape::Box, MeshShape::Sphere, MeshShape::Cylinder, MeshShape::Capsule,
                                MeshShape::Cone};
    const Color colours[] = {{0.95f, 0.45f, 0.45f}, {1.0f, 0.8f, 0.4f}, {0.4f, 0.78f, 0.42f},
                             {0.36f, 0.72f, 0.8f},  {0.55f, 0.5f, 0.95f}, {0.72f, 0.47f, 0.3f}};
    auto add = [&](const char* name, MeshShape shape, vec3 at, vec3 size, std::shared_ptr<const Material> m) {
        GameObject* go = scene.createObject(name);
        go->transform().setPosition(at);
        go->transform().setLocalScale(size);
        auto* r = go->addComponent<MeshRenderer>();
        r->mesh = shape;
        r->setMaterial(std::move(m));
    };
    add("Floor", MeshShape::Plane, {0, 0, 0}, {2, 1, 2}, paint({0.93f, 0.76f, 0.55f}));
    add("Back", MeshShape::Box, {0, 1.5f, 10}, {20, 3, 0.2f}, paint({0.99f, 0.93f, 0.84f}));
    add("Left", MeshShape::Box, {-10, 1.5f, 0}, {0.2f, 3, 20}, paint({0.99f, 0.93f, 0.84f}));
    // 197 pieces of furniture and toys on a grid, one in ten translucent.
    for (int i = 0; i < 197; ++i) {
        // Fifteen to a row along x, from -8.5 to 8.3. The last piece, i = 196, has gx = 1 and gz =
        // 13, so it stands at z = -6 + 13 * 1.2 = 9.6 and the last row holds only two.
        const int gx = i % 15, gz = i / 15;
        const vec3 at(-8.5f + gx * 1.2f, 0.4f, -6 + gz * 1.2f);
        // Picks i = 9, 19, ... 189, which is 19 pieces. For each of them i % 5 is 4, so the
        // translucent pieces are all cones.
        const bool glass = i % 10 == 9;
        Color c = colours[i % 6];
        if (glass) c.a = 0.5f;
        add("Piece", shapes[i % 5], at, vec3(0.7f), paint(c, glass));
    }
    GameObject* sun = scene.createObject("Sun");
    sun->transform().setEulerAngles({50, -60, 0});
    sun->addComponent<Light>();
    for (int i = 0; i < 3; ++i) {
        GameObject* sparks = scene.createObject("Sparks");
        sparks->transform().setPosition({-4.0f + i * 4, 1, 0});
        auto* ps = sparks->addComponent<ParticleSystem>();
        ps->rate = 40;
        ps->lifetime = 1.5f;
    }
    GameObject* eye = scene.createObject("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0, 9, -14});
    eye->transform().setEulerAngles({35, 0, 0});
    eye->addComponent<Camera>();
}

// 100 rounded panels with shadows, each with a text label: 200 elements.
void buildUi(Scene& scene) {
    GameObject* canvas = scene.createObject("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<Canvas>();
    for (int i = 0; i < 100; ++i) {
        GameObject* panel = scene.createObject("Panel", &canvas->transform());
        auto* rt = panel->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        // Ten by ten, with gaps of 8 across and 10 up between panels. The last one, i = 99, starts
        // at 1146 by 642 and ends at 1264 by 702.
        rt->anchoredPosition = {12.0f + float(i % 10) * 126, 12.0f + float(i / 10) * 70};
        rt->sizeDelta = {118, 60};
        auto* img = panel->addComponent<UiImage>();
        img->color = Color(1, 1, 1, 0.85f);
        img->cornerRadius = 16;
        img->shadowColor = Color(0, 0, 0, 0.3f);
        img->shadowBlur = 10;
        GameObject* label = scene.createObject("Label", &panel->transform());
        label->addComponent<RectTransform>()->stretch();
        auto* text = label->addComponent<Text>();
        text->text = "Item " + std::to_string(i + 1);
        text->fontSize = 22;
        text->alignment = TextAnchor::MiddleCenter;
    }
}

// The static is initialised once, on the first call, since the benchmark function is entered again
// for each level and possibly more often while the iteration count is being found. A failed setup
// is kept too: later calls return the same error without trying again, and the renderer or the
// scene may then not exist.
Stage& stage() {
    static Stage s = [] {
        Stage st;
        st.engine = std::make_unique<Engine>(1);
        Engine& e = *st.engine;
        st.world = &e.addService<RenderWorld>();
        st.quality = &e.addService<QualitySettings>(e.log());
        st.ui = &e.addService<UiSystem>(e);
        st.window = std::make_unique<Window>(e.log());
        Window::Options o;
        o.vsync = false;
        o.resizable = false;
        if (!st.window->open(o)) {
            st.error = "no display to open a window on; run under Xvfb (DISPLAY)";
            return st;
        }
        // Comes after the window has opened, because OpenGL calls need the context that belongs to
        // it.
        st.renderer = std::make_unique<GlRenderer>(e.log());
        if (!st.renderer->init()) {
            st.error = "the renderer's shaders do not build here";
            return st;
        }
        // The builder captures nothing, so it does not depend on this function's locals whenever
        // it runs.
        e.changeScene("bench", [](Scene& scene) {
            buildRoom(scene);
            buildUi(scene);
        });
        return st;
    }();
    return s;
}

void BM_WindowFrame(benchmark::State& state) {
    Stage& s = stage();
    if (!s.error.empty()) {
        state.SkipWithError(s.error.c_str());
        return;
    }
    // Set before the warm-up frames, so the cost of switching levels stays out of the timing.
    s.quality->setLevel(int(state.range(0)));
    // The order matters: events go in before the engine's frame, and the UI draw list is read
    // after it. The step is a fixed 1/60 s, so each iteration advances the scene equally however
    // fast the machine draws.
    auto frame = [&] {
        s.window->pollEvents(*s.engine);
        s.engine->frame(1.0 / 60);
        s.renderer->render(s.world, s.quality->active(), s.window->drawableSize(), &s.ui->drawList());
        s.window->swap();
    };
    for (int i = 0; i < 10; ++i) frame();  // buffers, uploads and glyphs settle
    for (auto _ : state) frame();
    // A rate counter is divided by the measured time, which UseRealTime() below makes wall time;
    // with CPU time, waits for the display or driver would be left out and the figure would not be
    // frames per second.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = s.renderer->stats().drawCalls;
    state.counters["triangles"] = s.renderer->stats().triangles;
    state.SetLabel("quality \"" + s.quality->active().name + "\", " + std::to_string(s.window->drawableSize().x) +
                   "x" + std::to_string(s.window->drawableSize().y));
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
