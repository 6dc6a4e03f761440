#pragma once
// PopUp: the hint panel of a play scene. A hint pops the panel in with its
// text and hides it 10.5 s later; a new hint replaces the one on screen at
// once and nothing queues. Level scripts reach it through PopUp::instance
// and, where a scene lacks one, through PopUp::hint, which logs the missing
// panel once and skips.

#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

class PopUp : public engine::Component {
public:
    static inline engine::Ref<PopUp> instance;    // the scene's hint panel; set at creation
    engine::Ref<engine::RectTransform> PopUpPanel;  // the panel that pops in
    engine::Ref<engine::Text> messageLabel;         // the text inside the panel

    // Seconds the panel stays fully shown after its 0.5 s pop-in.
    static constexpr double kShownSeconds = 10;
    static constexpr float kPopInSeconds = 0.5f;

    void awake() override;

    // Shows a hint, replacing the one on screen.
    void message(const std::string& text);

    // The hint through the scene's panel; without one, caller logs once
    // (for the whole run until a panel appears) and nothing shows.
    static void hint(const engine::Component& caller, const std::string& text);

    static inline bool _missingLogged = false;  // the missing panel has been logged

private:
    engine::Routine show(std::string text);
};

template <>
inline void engine::registerType<PopUp>() {
    engine::reflect<PopUp>("PopUp")
        .field("PopUpPanel", &PopUp::PopUpPanel)
        .field("messageLabel", &PopUp::messageLabel)
        .method("message", &PopUp::message);
    engine::Statics::add("PopUp", [] {
        PopUp::instance = nullptr;
        PopUp::_missingLogged = false;
    });
}
