/*
 * Keeps one index into the engine's level list and passes it on to the engine, the widgets and the
 * saved state. start() fixes the upper bound, and a routine reads the saved index a frame later
 * and hooks up the arrows. From then on a click moves the index by one step and applies, shows and
 * saves it in that order. The quality service is looked up at each use and may be null, so every
 * user of it checks first.
 */
#include "assets/graphic.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/PersistentStore.h"
#include "engine/render/QualitySettings.h"
#include "i18n/lang_static.h"
#include "state/SaveS.h"

#include <algorithm>

// The warning flag belongs to the component, so repeated lookups by one picker log a single line.
engine::QualitySettings* graphic::quality() {
    auto* q = engine().service<engine::QualitySettings>();
    if (!q && !warnedNoQuality_) {
        warnedNoQuality_ = true;
        log().warning("graphic: the engine has no quality settings; the picker only shows and saves the level");
    }
    return q;
}

void graphic::start() {
    engine::QualitySettings* q = quality();
    // Three levels give 2. A missing service counts as one level and gives 0, which disables both
    // arrows. The outer max keeps an empty list from giving -1, which would be an invalid upper
    // bound for the clamp below.
    maxQualityLevel = std::max(0, (q ? q->levelCount() : 1) - 1);
    startRoutine(InitializeAfterLoad());
}

engine::Routine graphic::InitializeAfterLoad() {
    co_await engine::nextFrame();
    // A saved 5 with three levels becomes 2 here; StaticValues keeps the 5 until the next save.
    currentQualityLevel = std::clamp(StaticValues::qualityLevel, 0, maxQualityLevel);
    engine::Ref<graphic> self = this;
    if (engine::Button* left = leftButton.get())
        left->onClick.addListener([self] {
            if (graphic* me = self.get()) me->DecreaseQuality();
        });
    if (engine::Button* right = rightButton.get())
        right->onClick.addListener([self] {
            if (graphic* me = self.get()) me->IncreaseQuality();
        });
    UpdateQualityDisplay();
    ApplyQualitySettings();
}

void graphic::IncreaseQuality() {
    currentQualityLevel = std::min(currentQualityLevel + 1, maxQualityLevel);
    UpdateQualitySettings();
}

void graphic::DecreaseQuality() {
    currentQualityLevel = std::max(currentQualityLevel - 1, 0);
    UpdateQualitySettings();
}

void graphic::UpdateQualitySettings() {
    ApplyQualitySettings();
    UpdateQualityDisplay();
    SaveSettings();
}

void graphic::ApplyQualitySettings() {
    if (engine::QualitySettings* q = quality()) q->setLevel(currentQualityLevel, true);
}

// Reads the store directly and uses no picker state. A key that is absent counts as level 0, and
// nothing happens unless both services exist.
void graphic::applySavedLevel(engine::Engine& engine) {
    auto* q = engine.service<engine::QualitySettings>();
    const auto* store = engine.service<engine::PersistentStore>();
    if (!q || !store) return;
    // Saved under the name of its StaticValues field.
    q->setLevel(std::clamp(store->getInt("qualityLevel", 0), 0, q->levelCount() - 1), true);
}

std::string graphic::labelOf(const std::string& levelName) {
    if (levelName == "1") return lang_static::High;
    if (levelName == "2") return lang_static::medium;
    if (levelName == "3") return lang_static::low;
    return levelName;
}

void graphic::UpdateQualityDisplay() {
    engine::QualitySettings* q = quality();
    if (engine::Text* label = qualityLevelText.get()) {
        // The index is checked before the cast to size_t, which would turn a negative one into a
        // huge position. When the check fails the label keeps its old text.
        if (q && currentQualityLevel >= 0 && currentQualityLevel < q->levelCount())
            label->text = labelOf(q->levels()[size_t(currentQualityLevel)].name);
    }
    // With a highest index of 2, level 0 disables the left arrow, level 2 the right one, and level
    // 1 leaves both usable.
    if (engine::Button* left = leftButton.get()) left->interactable = currentQualityLevel > 0;
    if (engine::Button* right = rightButton.get()) right->interactable = currentQualityLevel < maxQualityLevel;
}

void graphic::SaveSettings() {
    // Save() takes no argument, so the level has to be in StaticValues before the call.
    StaticValues::qualityLevel = currentQualityLevel;
    SaveS::Save();
}
