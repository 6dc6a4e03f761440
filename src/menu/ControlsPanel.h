#pragma once
// ControlsPanel: the settings' Controls section. One row per action (walk
// up, down, left, right, the two paws, pause) shows the action's keys and
// its game controller button; a click on a row's key or pad button waits for
// the next key, which becomes the action's first key, or the next pad
// button, which becomes its pad button. Escape gives up waiting. A key or pad
// button another action has, or one the game keeps for itself (Enter, Tab,
// Alt, F11, the pad's Start), is refused with a message naming why. Every change, and Reset, goes into the player's
// settings file (controls.*) at once, so the next start plays with it.

#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"

#include <vector>

class ControlsPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;            // the section, shown over the settings
    engine::Ref<engine::Text> title;
    std::vector<engine::Ref<engine::Text>> names;     // each row's action, in the bindings' order
    std::vector<engine::Ref<engine::Text>> keys;      // each row's keys ("W / Up")
    std::vector<engine::Ref<engine::Text>> pads;      // each row's pad button ("Pad A"); empty: none shown
    engine::Ref<engine::Text> message;                // what became of the last key pressed
    engine::Ref<engine::Text> resetLabel;
    engine::Ref<engine::Text> backLabel;
    int listening = -1;                               // the row waiting for a key; -1: none

    void start() override;
    void update() override;

    void show();
    void close();
    void listen(int row);
    void reset();

private:
    void refresh();
    void remember();
};

template <>
inline void engine::registerType<ControlsPanel>() {
    engine::reflect<ControlsPanel>("ControlsPanel")
        .field("panel", &ControlsPanel::panel)
        .field("title", &ControlsPanel::title)
        .field("names", &ControlsPanel::names)
        .field("keys", &ControlsPanel::keys)
        .field("pads", &ControlsPanel::pads)
        .field("message", &ControlsPanel::message)
        .field("resetLabel", &ControlsPanel::resetLabel)
        .field("backLabel", &ControlsPanel::backLabel)
        .field("listening", &ControlsPanel::listening)
        .method("show", &ControlsPanel::show)
        .method("close", &ControlsPanel::close)
        .method("listen", &ControlsPanel::listen)
        .method("reset", &ControlsPanel::reset);
}
