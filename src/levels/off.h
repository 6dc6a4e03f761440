#pragma once
// off: keeps the audio source of its object in step with the player's
// switch: full volume while the switch is on, silent while it is off.

#include "engine/core/Reflect.h"

class off : public engine::Component {
public:
    bool music_or_sound = false;  // true: the music switch; false: the sound-effect switch

    void fixedUpdate() override;
};

template <>
inline void engine::registerType<off>() {
    engine::reflect<off>("off")
        .field("music_or_sound", &off::music_or_sound);
}
