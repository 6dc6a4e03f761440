#pragma once
// FrameRateSwitch: the settings panel's "show frame rate" switch. A click
// turns the frame-rate read-out (FPSCounter) on or off, in this scene and in
// every scene after it, and saves the choice; a game started with it on
// shows the read-out from its first frame, whatever scene it starts in.
// The knob sits at the right of the track while the read-out shows.

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

class FrameRateSwitch : public engine::Component {
public:
    engine::Ref<engine::Button> button;          // the switch; a click toggles
    engine::Ref<engine::UiImage> track;          // green while on
    engine::Ref<engine::RectTransform> knob;     // left while off, right while on
    float travel = 24;                           // canvas units the knob moves

    // Saved-game key of the choice: 1 shows the read-out.
    static constexpr const char* kSavedKey = "showFrameRate";

    void start() override;
    void Toggle();

    // Whether the read-out is there.
    static bool shown(engine::Engine& engine);
    // Places the read-out on an object kept across scene loads, or removes it.
    static void show(engine::Engine& engine, bool on);
    // Shows or hides it as the saved game says.
    static void applySaved(engine::Engine& engine);

private:
    void showState();
};

template <>
inline void engine::registerType<FrameRateSwitch>() {
    engine::reflect<FrameRateSwitch>("FrameRateSwitch")
        .field("button", &FrameRateSwitch::button)
        .field("track", &FrameRateSwitch::track)
        .field("knob", &FrameRateSwitch::knob)
        .field("travel", &FrameRateSwitch::travel)
        .method("Toggle", &FrameRateSwitch::Toggle);
}
