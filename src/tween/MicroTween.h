#pragma once
// MicroTween: moves one value of a scene object from where it is now to a
// target over a number of seconds of scaled game time, shaped by an ease
// curve, and then snaps it exactly onto the target. Screens pop panels in and
// out with Scale and slide them with DoAnchorPosY; Tween drives any callback.
//
// Every tween runs as a routine on one hidden host that survives scene
// loads, not on its target, so it goes on while the target is inactive and
// across scene changes. There is no stop: two tweens on one target both write
// until each ends. A duration of 0 or less writes the end value and completes
// inside the call. A target destroyed half-way keeps its last written value
// and its tween ends without completing.

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"

#include <cstdint>
#include <functional>

namespace engine {
class RectTransform;
}

class MicroTween {
public:
    enum class EaseType : int32_t { Linear = 0, OutQuad = 1, InOutSine = 2 };

    // Exists only to run the tweens' routines.
    class RoutineHost : public engine::Component {};

    static inline engine::Ref<RoutineHost> _routineHost;  // host of every tween; empty until the first

    // Drives onUpdate with the eased progress, 0 first and exactly 1 last,
    // then calls onComplete. The first step runs before this returns.
    static engine::RoutineHandle Tween(engine::Engine& engine, float duration, EaseType ease,
                                       std::function<void(float)> onUpdate, std::function<void()> onComplete);
    // Local scale from its value now to endScale, per component.
    static engine::RoutineHandle Scale(engine::Transform& target, engine::vec3 endScale, float duration,
                                       EaseType ease);
    // Anchored y from its value now to endY; x stays what it was at the call.
    static engine::RoutineHandle DoAnchorPosY(engine::RectTransform& target, float endY, float duration,
                                              EaseType ease);

    // The ease curve at linear progress t (not clamped); unknown eases are linear.
    static float ApplyEase(float t, EaseType ease);
    // The host, made on first use and again after it was destroyed.
    static RoutineHost& GetRoutineHost(engine::Engine& engine);
    // The tween's routine, not started. With target set, the routine ends
    // without another write once the target is gone.
    static engine::Routine RunTween(float duration, EaseType ease, std::function<void(float)> onUpdate,
                                    std::function<void()> onComplete, engine::Ref<engine::Object> target = {});

private:
    static engine::RoutineHandle start(engine::Engine& engine, engine::Routine routine);
};

template <>
inline void engine::registerType<MicroTween>() {
    engine::reflectEnum<MicroTween::EaseType>(
        "EaseType", {{"Linear", MicroTween::EaseType::Linear},
                     {"OutQuad", MicroTween::EaseType::OutQuad},
                     {"InOutSine", MicroTween::EaseType::InOutSine}});
    engine::reflect<MicroTween::RoutineHost>("RoutineHost");
    engine::reflectStatic<MicroTween>("MicroTween")
        .field("_routineHost", &MicroTween::_routineHost);
    engine::Statics::add("MicroTween", [] { MicroTween::_routineHost = nullptr; });
}
