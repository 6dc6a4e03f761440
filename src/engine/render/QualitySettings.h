#pragma once
// QualitySettings: the engine's graphics quality levels and the one in use.
//
// The project's levels are named "1" (high), "2" (medium) and "3" (low):
//   "1"  soft shadows from a 2048 map out to 40 m, 4x multisampling, full resolution
//   "2"  soft shadows from a 1024 map out to 25 m, no multisampling, full resolution
//   "3"  no shadows, no multisampling, the 3D scene at 70 % resolution
// The UI is always drawn at the screen's full resolution.
//
// Switching levels changes shadows and render scale at once. Multisampling
// needs new frame buffers, an expensive change: it switches only when the
// caller asks for expensive changes to be applied, otherwise the previous
// anti-aliasing stays until a later switch applies it.

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"

#include <string>
#include <vector>

namespace engine {

enum class ShadowQuality { Off, Hard, Soft };

template <>
inline void registerType<ShadowQuality>() {
    reflectEnum<ShadowQuality>("ShadowQuality",
                               {{"Off", ShadowQuality::Off}, {"Hard", ShadowQuality::Hard}, {"Soft", ShadowQuality::Soft}});
}

// One quality level as the project's settings describe it.
struct QualityLevel {
    std::string name;                          // shown by the settings screen
    ShadowQuality shadows = ShadowQuality::Soft;
    int shadowResolution = 2048;               // shadow map texels per side, 256 to 8192
    float shadowDistance = 40;                 // metres from the camera that get shadows
    int antiAliasing = 4;                      // multisample count: 0, 2, 4 or 8
    float renderScale = 1;                     // share of the screen's resolution the 3D scene uses, 0.25 to 1
};

template <>
inline void registerType<QualityLevel>() {
    reflectRecord<QualityLevel>("QualityLevel")
        .field("name", &QualityLevel::name)
        .field("shadows", &QualityLevel::shadows)
        .field("shadowResolution", &QualityLevel::shadowResolution)
        .field("shadowDistance", &QualityLevel::shadowDistance)
        .field("antiAliasing", &QualityLevel::antiAliasing)
        .field("renderScale", &QualityLevel::renderScale);
}

class QualitySettings : public EngineService {
public:
    // Starts with the project's three levels at level 0 ("1", high).
    explicit QualitySettings(Log& log);

    // The three built-in levels.
    static std::vector<QualityLevel> defaultLevels();

    // Replaces the list of levels (from the settings). A list that is empty
    // or holds a bad value is refused with an error naming the level and the
    // field; the old list stays. The current index is clamped to the new
    // list and its level applied in full.
    bool setLevels(std::vector<QualityLevel> levels);
    const std::vector<QualityLevel>& levels() const { return levels_; }
    // The names of the levels, in order.
    std::vector<std::string> names() const;
    int levelCount() const { return int(levels_.size()); }

    // Index of the level in use.
    int level() const { return index_; }
    // Switches to level index; an index outside the list is clamped to it
    // with a warning. Raises changed even when the index stays the same.
    void setLevel(int index, bool applyExpensiveChanges = true);

    // What the renderer uses now: the current level, except for an
    // anti-aliasing change still waiting for an expensive apply.
    const QualityLevel& active() const { return active_; }

    // Raised after every setLevel and setLevels with the new index.
    Event<int> changed;

private:
    Log* log_;
    std::vector<QualityLevel> levels_;
    int index_ = 0;
    QualityLevel active_;
};

}  // namespace engine
