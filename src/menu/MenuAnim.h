#pragma once
// MenuAnim: gives the menu's buttons a press animation — a click sound, a
// squeeze to 0.7 over 0.1 s and back to the button's own scale over 0.1 s.
// A mirrored button (negative x scale) stays mirrored. The button's own
// click actions run at once; the animation does not hold them back.

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"

#include <vector>

class MenuAnim : public engine::Component {
public:
    std::vector<engine::Ref<engine::Button>> buttons;  // the animated buttons; empty entries are skipped

    static constexpr float kPressScale = 0.7f;
    static constexpr float kPressSeconds = 0.1f;

    void start() override;

    // The press animation of one button's transform.
    engine::Routine press(engine::Ref<engine::Transform> target);
};

template <>
inline void engine::registerType<MenuAnim>() {
    engine::reflect<MenuAnim>("MenuAnim")
        .field("buttons", &MenuAnim::buttons);
}
