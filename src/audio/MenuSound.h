#pragma once
// MenuSound: the music and sound-effect volume sliders of the settings
// screen. It shows the saved volumes when it is created, then writes every
// change back into the game state and saves at once; a new music volume
// reaches the playing track straight away, a new sound volume the next
// effect played. The sliders run from 0 to 1, the range of a volume.

#include "engine/core/Reflect.h"
#include "engine/ui/Slider.h"

class MenuSound : public engine::Component {
public:
    engine::Ref<engine::Slider> music;  // music volume slider
    engine::Ref<engine::Slider> sound;  // sound-effect volume slider

    void awake() override;

    // Puts the saved volumes on the sliders, without saving.
    void ApplyAllSettings();
    void ToggleMusic(float new_value);
    void ToggleSound(float new_value);
};

template <>
inline void engine::registerType<MenuSound>() {
    engine::reflect<MenuSound>("MenuSound")
        .field("music", &MenuSound::music)
        .field("sound", &MenuSound::sound)
        .method("ApplyAllSettings", &MenuSound::ApplyAllSettings)
        .method("ToggleMusic", &MenuSound::ToggleMusic)
        .method("ToggleSound", &MenuSound::ToggleSound);
}
