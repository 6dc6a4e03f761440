#pragma once
// PlaySettings: the settings panel a level opens over the running game.
// Opening waits 0.3 s of game time, shows the panel and stops the game
// (time scale 0); closing resumes it; the menu button goes back to the menu.
// A level's panel (pauseOnFocusLoss) also opens at once when the window
// loses focus or is minimised, unless the setting pause.onFocusLoss is false;
// it stays open until the player resumes.

#include "engine/core/Reflect.h"

class PlaySettings : public engine::Component {
public:
    engine::Ref<engine::GameObject> settings;  // the settings panel
    bool showed = false;                       // from the start of an opening until the panel is closed
    bool pauseOnFocusLoss = false;             // opens when the window loses focus (a level's panel, not the menu's)

    static constexpr double kOpenDelaySeconds = 0.3;

    void show();
    void close();
    void menu();
    void onApplicationPause(bool paused) override;

private:
    engine::Routine open();
};

template <>
inline void engine::registerType<PlaySettings>() {
    engine::reflect<PlaySettings>("PlaySettings")
        .field("settings", &PlaySettings::settings)
        .field("showed", &PlaySettings::showed)
        .field("pauseOnFocusLoss", &PlaySettings::pauseOnFocusLoss)
        .method("show", &PlaySettings::show)
        .method("close", &PlaySettings::close)
        .method("menu", &PlaySettings::menu);
}
