#pragma once
// graphic: the graphics-quality picker of the settings screen, a label
// between a left and a right arrow button. It steps through the engine's
// quality levels, applies the chosen one at once, shows its name in the
// current language ("1" High, "2" medium, "3" low; any other level under its
// own name) and saves it as StaticValues.qualityLevel. One frame after its
// scene starts, once the saved state has loaded, it applies the saved level
// without saving.

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {
class QualitySettings;
}

class graphic : public engine::Component {
public:
    engine::Ref<engine::Text> qualityLevelText;  // shows the current level's name
    engine::Ref<engine::Button> leftButton;      // one level down
    engine::Ref<engine::Button> rightButton;     // one level up
    int currentQualityLevel = 0;                 // index in the engine's list of levels
    int maxQualityLevel = 0;                     // highest valid index

    void start() override;

    engine::Routine InitializeAfterLoad();
    void IncreaseQuality();
    void DecreaseQuality();
    // Applies, shows and saves the current level.
    void UpdateQualitySettings();
    // Applies the current level without showing or saving it.
    void ApplyQualitySettings();
    void UpdateQualityDisplay();
    void SaveSettings();

    // The label of a level name in the current language.
    static std::string labelOf(const std::string& levelName);

private:
    engine::QualitySettings* quality();
    bool warnedNoQuality_ = false;
};

template <>
inline void engine::registerType<graphic>() {
    engine::reflect<graphic>("graphic")
        .field("qualityLevelText", &graphic::qualityLevelText)
        .field("leftButton", &graphic::leftButton)
        .field("rightButton", &graphic::rightButton)
        .field("currentQualityLevel", &graphic::currentQualityLevel)
        .field("maxQualityLevel", &graphic::maxQualityLevel)
        .method("IncreaseQuality", &graphic::IncreaseQuality)
        .method("DecreaseQuality", &graphic::DecreaseQuality);
}
