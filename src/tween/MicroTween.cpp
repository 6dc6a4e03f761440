/*
 * Runs each tween as a coroutine that adds up scaled frame time, eases the fraction done and hands
 * it to an update callback, then writes 1 and completes. The routine reads its clock through the
 * static _routineHost, so start obtains that host before it starts the routine there. Scale and
 * DoAnchorPosY capture the start value at the call and pass the target along as a Ref, which the
 * routine checks before it writes.
 */
#include "tween/MicroTween.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

float MicroTween::ApplyEase(float t, EaseType ease) {
    switch (ease) {
    case EaseType::Linear:
        return t;
    case EaseType::OutQuad:
        // Starts fast and slows down: t = 0.5 gives 1 - 0.5 * 0.5 = 0.75.
        return 1 - (1 - t) * (1 - t);
    case EaseType::InOutSine:
        // Slow at both ends: t = 0.25 gives about 0.146 and t = 0.5 gives 0.5.
        return -(std::cos(3.1415927f * t) - 1) / 2;
    }
    return t;
}

MicroTween::RoutineHost& MicroTween::GetRoutineHost(engine::Engine& engine) {
    // A host left over from another engine (a test's earlier case) counts as gone.
    if (!_routineHost || &_routineHost->engine() != &engine) {
        engine::GameObject* object = engine.activeScene().createObject("MicroTweenHost");
        _routineHost = object->addComponent<RoutineHost>();
        engine.keepAcrossLoads(*object);
    }
    return *_routineHost;
}

namespace {

template <class F>
bool present(const F& f) {
    // A std::function converts to bool and may be empty, so it is tested; a capturing lambda has
    // no such conversion and counts as present.
    if constexpr (std::is_constructible_v<bool, const F&>) return bool(f);
    else return true;
}

// The tween with its callbacks held as they are, in the routine's own frame
// (which comes from the routines' pool). Scale and DoAnchorPosY pass their
// lambdas straight in: wrapped in std::function, captures of a start and an
// end value outgrow its inline buffer and every tween would reach the heap.
template <class Update, class Complete>
engine::Routine runTween(float duration, MicroTween::EaseType ease, Update onUpdate, Complete onComplete,
                         engine::Ref<engine::Object> target) {
    // Remembered from the start, because an empty Ref later on could mean either "no target given"
    // or "target destroyed".
    const bool watched = bool(target);
    float time = 0;
    while (time < duration) {
        if (watched && !target) co_return;
        // The loop condition keeps duration above time, so this never divides by zero. With a
        // duration of 1 and frames of 0.25 the progress is 0, 0.25, 0.5, 0.75, and the 1 comes
        // from the write after the loop.
        const float eased = MicroTween::ApplyEase(time / duration, ease);
        if (present(onUpdate)) onUpdate(eased);
        // deltaTime is already the frame time times the time scale.
        time += float(MicroTween::_routineHost->time().deltaTime);
        co_await engine::nextFrame();
    }
    // Checked again because the target may have gone during the last wait, and both callbacks
    // below may use it.
    if (watched && !target) co_return;
    if (present(onUpdate)) onUpdate(1.0f);
    if (present(onComplete)) onComplete();
}

}  // namespace

engine::Routine MicroTween::RunTween(float duration, EaseType ease, std::function<void(float)> onUpdate,
                                     std::function<void()> onComplete, engine::Ref<engine::Object> target) {
    return runTween(duration, ease, std::move(onUpdate), std::move(onComplete), std::move(target));
}

engine::RoutineHandle MicroTween::start(engine::Engine& engine, engine::Routine routine) {
    return GetRoutineHost(engine).startRoutine(std::move(routine));
}

engine::RoutineHandle MicroTween::Tween(engine::Engine& engine, float duration, EaseType ease,
                                        std::function<void(float)> onUpdate, std::function<void()> onComplete) {
    GetRoutineHost(engine);
    return start(engine, RunTween(duration, ease, std::move(onUpdate), std::move(onComplete)));
}

engine::RoutineHandle MicroTween::Scale(engine::Transform& target, engine::vec3 endScale, float duration,
                                        EaseType ease) {
    engine::Engine& engine = target.gameObject()->engine();
    GetRoutineHost(engine);
    const engine::vec3 startScale = target.localScale();
    engine::Transform* t = &target;
    auto update = [t, startScale, endScale](float value) {
        value = std::clamp(value, 0.0f, 1.0f);
        t->setLocalScale(startScale + (endScale - startScale) * value);
    };
    auto complete = [t, endScale] { t->setLocalScale(endScale); };
    // The lambdas hold a raw pointer; the Ref passed beside them is what ends the routine before
    // they touch a destroyed transform.
    return start(engine, runTween(duration, ease, update, complete, engine::Ref<engine::Object>(t)));
}

engine::RoutineHandle MicroTween::DoAnchorPosY(engine::RectTransform& target, float endY, float duration,
                                               EaseType ease) {
    engine::Engine& engine = target.engine();
    GetRoutineHost(engine);
    const engine::vec2 startPosition = target.anchoredPosition;
    const float startY = startPosition.y;
    engine::RectTransform* r = &target;
    auto update = [r, startPosition, startY, endY](float value) {
        value = std::clamp(value, 0.0f, 1.0f);
        // Writes x as well, so a change made to x elsewhere during the tween is overwritten at the
        // next step.
        r->anchoredPosition = {startPosition.x, startY + (endY - startY) * value};
    };
    auto complete = [r, startPosition, endY] { r->anchoredPosition = {startPosition.x, endY}; };
    return start(engine, runTween(duration, ease, update, complete, engine::Ref<engine::Object>(r)));
}
