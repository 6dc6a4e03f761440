/*
 * Keeps a checked list of quality levels and a separate copy, active_, of the one in use.
 * setLevels and setLevel both refresh that copy from the list and then raise changed, so listeners
 * already see the new state. The copy exists because its anti-aliasing may differ from the listed
 * level while an expensive change is held back.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {

// An empty text when the level is fine, else what is wrong with it.
std::string checkLevel(const QualityLevel& l) {
    if (l.name.empty()) return "name: a level needs a name";
    if (l.shadowResolution < 256 || l.shadowResolution > 8192)
        return "shadowResolution: expected 256 to 8192 texels, got " + std::to_string(l.shadowResolution);
    // Written as a negated comparison so that NaN is refused too; the renderScale check does the
    // same.
    if (!(l.shadowDistance > 0)) return "shadowDistance: expected more than 0 metres";
    if (l.antiAliasing != 0 && l.antiAliasing != 2 && l.antiAliasing != 4 && l.antiAliasing != 8)
        return "antiAliasing: expected 0, 2, 4 or 8 samples, got " + std::to_string(l.antiAliasing);
    if (!(l.renderScale >= 0.25f && l.renderScale <= 1)) return "renderScale: expected 0.25 to 1";
    return {};
}

}  // namespace

QualitySettings::QualitySettings(Log& log) : log_(&log), levels_(defaultLevels()), active_(levels_.front()) {}

std::vector<QualityLevel> QualitySettings::defaultLevels() {
    return {
        {"1", ShadowQuality::Soft, 2048, 40, 4, 1.0f},
        {"2", ShadowQuality::Soft, 1024, 25, 0, 1.0f},
        {"3", ShadowQuality::Off, 1024, 25, 0, 0.7f},
    };
}

bool QualitySettings::setLevels(std::vector<QualityLevel> levels) {
    if (levels.empty()) {
        log_->error("Quality levels: the list is empty; keeping the {} levels in use", levels_.size());
        return false;
    }
    // Every level is checked before levels_ is touched, so a refusal leaves list, index and active
    // level as they were. Names are compared with earlier entries only, so the later of two
    // duplicates is the one reported.
    for (size_t i = 0; i < levels.size(); ++i) {
        std::string problem = checkLevel(levels[i]);
        for (size_t j = 0; problem.empty() && j < i; ++j)
            if (levels[j].name == levels[i].name) problem = "name: \"" + levels[i].name + "\" is used twice";
        if (!problem.empty()) {
            log_->error("Quality level {} (\"{}\"): {}; keeping the levels in use", i, levels[i].name, problem);
            return false;
        }
    }
    levels_ = std::move(levels);
    // A shorter list can leave the index past its end: index 2 with two new levels becomes 1.
    index_ = std::clamp(index_, 0, levelCount() - 1);
    active_ = levels_[size_t(index_)];
    changed(index_);
    return true;
}

std::vector<std::string> QualitySettings::names() const {
    std::vector<std::string> out;
    for (auto& l : levels_) out.push_back(l.name);
    return out;
}

void QualitySettings::setLevel(int index, bool applyExpensiveChanges) {
    if (index < 0 || index >= levelCount()) {
        const int clamped = std::clamp(index, 0, levelCount() - 1);
        log_->warning("Quality level {} does not exist (there are {}, 0 to {}); using {}", index, levelCount(),
                      levelCount() - 1, clamped);
        index = clamped;
    }
    index_ = index;
    // Saved before active_ is overwritten. Going from "1" to "2" without expensive changes gives
    // the 1024 map and 25 m but keeps 4 samples; a later setLevel(1) brings them to 0.
    const int antiAliasing = active_.antiAliasing;
    active_ = levels_[size_t(index)];
    if (!applyExpensiveChanges) active_.antiAliasing = antiAliasing;
    changed(index_);
}

}  // namespace engine
