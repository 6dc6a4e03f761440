#pragma once
// AssistPanel: the settings' "Assist and accessibility" panel. Its rows
// switch the best run's ghost and assist mode on and off and pick the
// vision cones' palette; each change is saved at once (PlayOptions::save)
// and shown on the row's own text.

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

class AssistPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;  // the panel, hidden until show()
    engine::Ref<engine::Text> ghostText;    // "On" or "Off" for the ghost
    engine::Ref<engine::Text> assistText;   // "On" or "Off" for assist mode
    engine::Ref<engine::Text> paletteText;  // the palette's name

    void start() override;

    void show();
    void close();
    void toggleGhost();
    void toggleAssist();
    void nextPalette();
    void previousPalette();
    // Writes the options' state into the row texts.
    void refresh();

private:
    void changed();
};

template <>
inline void engine::registerType<AssistPanel>() {
    engine::reflect<AssistPanel>("AssistPanel")
        .field("panel", &AssistPanel::panel)
        .field("ghostText", &AssistPanel::ghostText)
        .field("assistText", &AssistPanel::assistText)
        .field("paletteText", &AssistPanel::paletteText)
        .method("show", &AssistPanel::show)
        .method("close", &AssistPanel::close)
        .method("toggleGhost", &AssistPanel::toggleGhost)
        .method("toggleAssist", &AssistPanel::toggleAssist)
        .method("nextPalette", &AssistPanel::nextPalette)
        .method("previousPalette", &AssistPanel::previousPalette);
}
