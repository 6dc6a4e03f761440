#pragma once
// CameraFollow: keeps the camera at a fixed offset from the kitten, looking
// at it, whichever way the kitten turns. It may sit under the kitten in a
// template: it leaves its parent before its first frame, so the kitten's
// turns do not swing it round.

#include "engine/core/Reflect.h"

class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;  // what the camera follows
    engine::vec3 offset{0, 7, -6};          // camera position from the target, world axes, units
    engine::vec3 lookOffset{0, 0.5f, 1};    // point looked at, from the target, units
    float sharpness = 8;                    // how fast it catches up, 1/s; 0 snaps

    void start() override;
    void update() override;

private:
    void place(float blend);
};

template <>
inline void engine::registerType<CameraFollow>() {
    engine::reflect<CameraFollow>("CameraFollow")
        .field("target", &CameraFollow::target)
        .field("offset", &CameraFollow::offset)
        .field("lookOffset", &CameraFollow::lookOffset)
        .field("sharpness", &CameraFollow::sharpness);
}
