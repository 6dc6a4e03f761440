/*
 * Carries two volumes between sliders and StaticValues. awake() fills the sliders and then listens
 * to them, and each change is stored before it is saved.
 */
#include "audio/MenuSound.h"

#include "audio/MusicController.h"
#include "state/SaveS.h"

void MenuSound::awake() {
    ApplyAllSettings();
    // Attached after the sliders show the saved values, so showing them saves nothing.
    engine::Ref<MenuSound> self = this;
    if (engine::Slider* m = music.get())
        m->onValueChanged.addListener([self](float v) {
            if (MenuSound* me = self.get()) me->ToggleMusic(v);
        });
    if (engine::Slider* s = sound.get())
        s->onValueChanged.addListener([self](float v) {
            if (MenuSound* me = self.get()) me->ToggleSound(v);
        });
}

void MenuSound::ApplyAllSettings() {
    // Setting without notifying keeps a later call, made once the listeners are attached, from
    // saving.
    if (engine::Slider* m = music.get()) m->setValueWithoutNotify(StaticValues::musicVolume);
    if (engine::Slider* s = sound.get()) s->setValueWithoutNotify(StaticValues::soundVolume);
}

void MenuSound::ToggleMusic(float new_value) {
    StaticValues::musicVolume = new_value;
    SaveS::Save();
    // No player may exist yet. ToggleSound needs no such push, because SoundController reads the
    // volume at each play.
    if (MusicController* player = MusicController::Instance.get()) player->UpdateMusicState();
}

void MenuSound::ToggleSound(float new_value) {
    StaticValues::soundVolume = new_value;
    SaveS::Save();
}
