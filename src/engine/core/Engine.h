#pragma once
// Engine: the clock, input, random generator, log, routines, scenes and the
// services plugged into them, and the frame loop that drives them all.
//
// One frame, for a frame time dt:
//   1. input: events queued since the last frame become this frame's input
//   2. start() for every component due for it
//   3. physics steps: while the accumulator holds a fixed step, fixedUpdate
//      on every component, then each service's physicsStep (simulation,
//      trigger and collision events), then routines waiting for a step
//   4. update() on every component, then each service's afterUpdate
//      (animation, navigation agents); audio play positions advance
//      in frameStart and reach the sound device at the end of the frame
//   5. routines waiting for a frame or for time
//   6. completions of asset and scene loads (services)
//   7. end of frame: pending destructions, then a requested scene change
//   8. draw (services)

#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

// A part of the engine that takes part in the frame (physics, navigation,
// audio, the catalogue, the window). Every hook is optional.
class EngineService {
public:
    virtual ~EngineService() = default;
    virtual void frameStart() {}
    virtual void physicsStep(double fixedDt) {}
    virtual void afterUpdate() {}
    virtual void completions() {}
    virtual void endOfFrame() {}
    virtual void sceneLoaded(Scene& scene) {}
    virtual void draw() {}
};

class Engine {
public:
    explicit Engine(uint64_t seed = 1);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Routines& routines() { return routines_; }

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Moves object's whole tree to the scene that survives scene changes.
    void keepAcrossLoads(GameObject& object);

    // Destruction takes effect at the end of the frame, or once delay seconds
    // of scaled time have passed.
    void destroy(GameObject* object, double delay = 0);
    void destroy(Component* component, double delay = 0);

    // Replaces the active scene at the end of this frame: the old scene's
    // objects are destroyed, populate fills the new one, and its objects
    // wake in scene order. Only the last request of a frame counts.
    void changeScene(std::string name, std::function<void(Scene&)> populate);
    bool sceneChangePending() const { return bool(pendingScene_); }
    Event<Scene&> sceneLoaded;

    // Runs one whole frame of frameDt real seconds.
    void frame(double frameDt);
    // Where input comes from; events can also be pushed with pendingInput().
    void setInputSource(InputSource* source) { inputSource_ = source; }
    InputQueue& pendingInput() { return queue_; }

    // Tells every component the window lost (true) or regained (false) focus;
    // frame() calls it for the FocusLost and FocusGained input events.
    void applicationPause(bool paused);

    template <class T, class... Args>
    T& addService(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        services_.push_back({std::type_index(typeid(T)), std::move(s)});
        return ref;
    }
    template <class T>
    T* service() const {
        for (auto& s : services_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.service.get());
        for (auto& s : services_)
            if (auto* t = dynamic_cast<T*>(s.service.get())) return t;
        return nullptr;
    }

    // Calls f on every component of an object active in the hierarchy, in
    // call order: the kept scene's, then the active scene's, each in scene
    // order. A component whose object switches on during the walk is
    // visited if its place comes later; components added meanwhile wait for
    // the next walk. A walk asked for during another (the frame's phases are
    // walks) visits a copy of the list under way.
    template <class F>
    void forEachActive(F&& f) {
        if (frameOpen_) {
            const std::vector<Component*> running = frameList_;
            for (Component* c : running) f(*c);
            return;
        }
        openFrameList();
        walkFrameList(f);
        closeFrameList();
    }
    // Scene internals: a component whose object just switched on joins the
    // walk under way.
    void joinFrame(Component& c);

    // Destroys every object with its hooks; the engine is empty afterwards.
    void shutdown();

    // Runs a hook, logging what it throws instead of ending the frame.
    template <class F>
    void call(Component& c, const char* hook, F&& f);

private:
    void openFrameList();
    void closeFrameList();
    template <class F>
    void walkFrameList(F&& f) {
        for (frameCursor_ = 0; frameCursor_ < frameList_.size(); ++frameCursor_) f(*frameList_[frameCursor_]);
        frameCursor_ = kNoCursor;
    }
    void endOfFrame();
    void applySceneChange();

    Time time_;
    Input input_;
    Random random_;
    Log log_;
    Routines routines_;
    InputQueue queue_;
    InputSource* inputSource_ = nullptr;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    double accumulator_ = 0;

    struct PendingScene {
        std::string name;
        std::function<void(Scene&)> populate;
    };
    std::unique_ptr<PendingScene> pendingScene_;

    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due = 0;
    };
    std::vector<PendingDestroy> destroyNow_;
    std::vector<PendingDestroy> destroyLater_;

    struct ServiceEntry {
        std::type_index type;
        std::unique_ptr<EngineService> service;
    };
    std::vector<ServiceEntry> services_;
    // The components a frame or another walk visits, sorted by call order,
    // from the scenes' lists of active components at its start.
    std::vector<Component*> frameList_;
    bool frameOpen_ = false;
    static constexpr size_t kNoCursor = SIZE_MAX;
    size_t frameCursor_ = kNoCursor;  // the entry being visited
};

void reportHookFailure(Engine& engine, Component& c, const char* hook, const char* what);

template <class F>
void Engine::call(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        reportHookFailure(*this, c, hook, e.what());
    } catch (...) {
        reportHookFailure(*this, c, hook, "unknown error");
    }
}

}  // namespace engine
