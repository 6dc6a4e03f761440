/*
 * Runs the frame loop and owns the scenes, the clock and the queues of pending work. frame() takes
 * input, then walks one shared component list for start, fixed steps and update, and closes it
 * before routines, completions and the end of the frame. Destruction and scene changes are only
 * queued when asked for; endOfFrame() carries them out once no frame walk is running. Hooks run
 * through call(), so an exception in one component is logged and the walk goes on.
 */
#include "engine/core/Engine.h"

#include "engine/core/Reflect.h"

#include <algorithm>

namespace engine {

void reportHookFailure(Engine& engine, Component& c, const char* hook, const char* what) {
    // A type missing from the registry is logged under its typeid name.
    const TypeInfo* type = TypeRegistry::instance().find(c);
    engine.log().error("{} in {}.{} on {}: {}", "Error", type ? type->name : typeid(c).name(), hook,
                       c.gameObject()->path(), what);
}

Engine::Engine(uint64_t seed)
    : random_(seed),
      routines_(*this),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      active_(std::make_unique<Scene>(*this, "Untitled")) {
    frameList_.reserve(1024);
}

Engine::~Engine() { shutdown(); }

void Engine::shutdown() {
    routines_.clear();
    if (active_) active_->destroyAll();
    if (persistent_) persistent_->destroyAll();
    // Requests still queued, including those made by hooks during destroyAll, are dropped and not
    // run.
    destroyNow_.clear();
    destroyLater_.clear();
    pendingScene_.reset();
}

void Engine::keepAcrossLoads(GameObject& object) {
    // The root is what moves, so calling this on a child keeps its whole tree.
    Transform* root = object.transform().root();
    if (&root->gameObject()->scene() == persistent_.get()) return;
    root->gameObject()->scene().moveTree(*root->gameObject(), *persistent_);
}

void Engine::destroy(GameObject* object, double delay) {
    if (!object) return;
    if (delay > 0) {
        // A request at time 10 with delay 2.5 is due at 12.5. The object is not marked pending
        // until then, so an immediate destroy can still overtake it.
        destroyLater_.push_back({object, nullptr, time_.time + delay});
        return;
    }
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    destroyNow_.push_back({object, nullptr, 0});
}

void Engine::destroy(Component* component, double delay) {
    if (!component) return;
    if (delay > 0) destroyLater_.push_back({nullptr, component, time_.time + delay});
    else destroyNow_.push_back({nullptr, component, 0});
}

void Engine::changeScene(std::string name, std::function<void(Scene&)> populate) {
    // Assigning here discards an earlier request that has not been applied yet.
    pendingScene_ = std::make_unique<PendingScene>(PendingScene{std::move(name), std::move(populate)});
}

void Engine::openFrameList() {
    frameList_.clear();
    for (Component* c : persistent_->activeComponents()) frameList_.push_back(c);
    for (Component* c : active_->activeComponents()) frameList_.push_back(c);
    for (Component* c : frameList_) c->inFrame_ = true;
    frameOpen_ = true;
}

void Engine::closeFrameList() {
    for (Component* c : frameList_) c->inFrame_ = false;
    frameOpen_ = false;
}

void Engine::joinFrame(Component& c) {
    // Only what was in a scene of the engine when the walk began takes part.
    if (!frameOpen_ || c.inFrame_ || c.order_ == Component::kUnordered) return;
    const Scene* scene = &c.gameObject_->scene();
    if (scene != persistent_.get() && scene != active_.get()) return;
    // The list is sorted by order_, so a binary search finds the place that keeps call order.
    auto at = std::lower_bound(frameList_.begin(), frameList_.end(), c.order_,
                               [](const Component* x, uint64_t order) { return x->order_ < order; });
    const size_t index = size_t(at - frameList_.begin());
    frameList_.insert(at, &c);
    c.inFrame_ = true;
    // Inserting at or before the cursor shifts the entry being visited, so the cursor follows it.
    // At cursor 5, an insert at 3 moves it to 6 and the newcomer waits for the frame's next walk;
    // an insert at 6 is visited next.
    if (frameCursor_ != kNoCursor && index <= frameCursor_) ++frameCursor_;
}

void Engine::applicationPause(bool paused) {
    forEachActive([&](Component& c) {
        if (c.isActiveAndEnabled()) call(c, "onApplicationPause", [&] { c.onApplicationPause(paused); });
    });
}

void Engine::frame(double frameDt) {
    // Time.
    time_.frameCount += 1;
    time_.unscaledDeltaTime = frameDt;
    time_.unscaledTime += frameDt;
    // The cap applies before the scale: 0.5 s with a maximum of 0.1 and a scale of 2 gives 0.2.
    time_.deltaTime = time_.held ? 0.0 : std::min(frameDt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;

    // 1. Input.
    if (inputSource_) inputSource_->poll(queue_);
    input_.beginFrame(queue_);
    for (const InputEvent& e : queue_.events())
        if (e.type == InputEvent::Type::FocusLost || e.type == InputEvent::Type::FocusGained)
            applicationPause(e.type == InputEvent::Type::FocusLost);
    // Cleared only now, since both beginFrame and the focus loop read the queue.
    queue_.clear();
    for (auto& s : services_) s.service->frameStart();

    // The frame's component list; objects made during the frame join the next one.
    openFrameList();

    // 2. Start.
    walkFrameList([&](Component& c) {
        if (c.started_ || c.destroying_ || !c.isActiveAndEnabled()) return;
        // Set before the call, so a start() that throws is not tried again next frame.
        c.started_ = true;
        call(c, "start", [&] { c.start(); });
    });

    // 3. Physics steps.
    accumulator_ = std::min(accumulator_ + time_.deltaTime, time_.maximumDeltaTime);
    const double step = time_.fixedDeltaTime;
    // A step of zero or less would keep the loop below from ending.
    if (step > 0) {
        // With a step of 0.02, 0.05 accumulated runs two steps and carries 0.01 over. The small
        // tolerance keeps rounding from delaying a step that is due.
        while (accumulator_ + 1e-9 >= step) {
            accumulator_ -= step;
            time_.fixedTime += step;
            const double frameDelta = time_.deltaTime;
            time_.deltaTime = step;
            time_.inFixedStep = true;
            walkFrameList([&](Component& c) {
                if (c.started_ && !c.destroying_ && c.isActiveAndEnabled())
                    call(c, "fixedUpdate", [&] { c.fixedUpdate(); });
            });
            for (auto& s : services_) s.service->physicsStep(step);
            routines_.resumePhysics();
            time_.inFixedStep = false;
            // Puts back the frame's own delta, which update() and later phases read.
            time_.deltaTime = frameDelta;
        }
    }

    // 4. Update.
    walkFrameList([&](Component& c) {
        if (c.started_ && !c.destroying_ && c.isActiveAndEnabled()) call(c, "update", [&] { c.update(); });
    });
    // The list holds raw pointers, so its walks end before endOfFrame() destroys components.
    closeFrameList();
    for (auto& s : services_) s.service->afterUpdate();

    // 5. Routines.
    routines_.resumeFrame();

    // 6. Completions.
    for (auto& s : services_) s.service->completions();

    // 7. End of frame.
    endOfFrame();

    // 8. Draw.
    for (auto& s : services_) s.service->draw();
}

void Engine::endOfFrame() {
    // Delayed destructions that are due join this frame's.
    for (size_t i = 0; i < destroyLater_.size();) {
        if (timeReached(time_.time, destroyLater_[i].due)) {
            PendingDestroy p = destroyLater_[i];
            // The next entry slides into index i, so i does not advance on this branch.
            destroyLater_.erase(destroyLater_.begin() + long(i));
            if (p.object && !p.object->destroyPending_) {
                p.object->destroyPending_ = true;
                destroyNow_.push_back(p);
            } else if (p.component) {
                destroyNow_.push_back(p);
            }
        } else {
            ++i;
        }
    }
    // onDestroy may destroy more; keep going until nothing is left.
    for (size_t i = 0; i < destroyNow_.size(); ++i) {
        // Copied because hooks run by destroyNow can queue more, and growing the vector would
        // invalidate a reference.
        PendingDestroy p = destroyNow_[i];
        if (GameObject* go = p.object.get()) go->scene().destroyNow(*go);
        else if (Component* c = p.component.get()) c->gameObject()->scene().destroyNow(*c);
    }
    destroyNow_.clear();

    for (auto& s : services_) s.service->endOfFrame();
    if (pendingScene_) applySceneChange();
}

void Engine::applySceneChange() {
    // Taken out of the member first, so a changeScene call made by a hook or by populate is kept
    // for the next frame's end.
    std::unique_ptr<PendingScene> pending = std::move(pendingScene_);
    active_->destroyAll();
    // Destructions queued by the old scene's hooks run before that scene is replaced.
    for (size_t i = 0; i < destroyNow_.size(); ++i) {
        PendingDestroy p = destroyNow_[i];
        if (GameObject* go = p.object.get()) go->scene().destroyNow(*go);
        else if (Component* c = p.component.get()) c->gameObject()->scene().destroyNow(*c);
    }
    destroyNow_.clear();
    active_ = std::make_unique<Scene>(*this, pending->name);
    active_->beginBatch();
    try {
        if (pending->populate) pending->populate(*active_);
    } catch (const std::exception& e) {
        // After a failure the scene keeps what was built so far, and the batch still ends and
        // listeners are still told.
        log_.error("Scene {} failed to build: {}", pending->name, e.what());
    }
    active_->endBatch();
    for (auto& s : services_) s.service->sceneLoaded(*active_);
    sceneLoaded(*active_);
}

}  // namespace engine
