#pragma once
// CameraFollow: keeps the camera at a fixed offset from the kitten, looking
// at it, whichever way the kitten turns. It may sit under the kitten in a
// template: it leaves its parent before its first frame, so the kitten's
// turns do not swing it round. Whatever stands between the camera and the
// kitten (a wall, a plant, a lamp) fades to see-through while it is in
// the way and comes back after (SightFade).

#include "engine/core/Reflect.h"
#include "player/SightFade.h"

class CameraFollow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;  // what the camera follows
    engine::vec3 offset{0, 7, -6};          // camera position from the target, world axes, units
    engine::vec3 lookOffset{0, 0.5f, 1};    // point looked at, from the target, units
    float sharpness = 8;                    // how fast it catches up, 1/s; 0 snaps
    bool fadeBlockers = true;               // fade what hides the target
    float fadeOpacity = 0.3f;               // of a mesh in the way, 0 to 1
    float fadeSeconds = 0.25f;              // from solid to see-through, and back
    float fadeRadius = 0.3f;                // of the line of sight, units

    void start() override;
    void update() override;
    void onDisable() override;

private:
    void place(float blend);

    SightFade fade_;
};

template <>
inline void engine::registerType<CameraFollow>() {
    engine::reflect<CameraFollow>("CameraFollow")
        .field("target", &CameraFollow::target)
        .field("offset", &CameraFollow::offset)
        .field("lookOffset", &CameraFollow::lookOffset)
        .field("sharpness", &CameraFollow::sharpness)
        .field("fadeBlockers", &CameraFollow::fadeBlockers)
        .field("fadeOpacity", &CameraFollow::fadeOpacity)
        .field("fadeSeconds", &CameraFollow::fadeSeconds)
        .field("fadeRadius", &CameraFollow::fadeRadius);
}
