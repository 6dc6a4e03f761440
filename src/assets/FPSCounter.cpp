/*
 * Smooths the real frame time in update and draws its reciprocal in onGui.
 */
#include "assets/FPSCounter.h"

#include "engine/core/Time.h"
#include "engine/ui/Gui.h"

#include <cmath>
#include <fmt/format.h>

// Each frame moves the average a tenth of the way to the newest time: from 0, a steady 0.02 s
// gives 0.002, then 0.0038, so the rate reads high at first.
void FPSCounter::update() { _deltaTime += (float(time().unscaledDeltaTime) - _deltaTime) * 0.1f; }

std::string FPSCounter::text(float deltaTime) {
    // Before the first frame has been timed there is no rate to show.
    if (!(deltaTime > 0)) return "FPS: 0";
    return fmt::format("FPS: {}", long(std::ceil(1.0f / deltaTime)));
}

void FPSCounter::onGui(engine::Gui& gui) {
    gui.color = engine::Color(0, 0, 0, 0.5f);
    gui.box({10, 10, 100, 40});
    gui.color = engine::Color::white();
    engine::GuiStyle style;
    style.fontSize = 20;
    style.textColor = engine::Color::white();
    style.alignment = engine::TextAnchor::UpperLeft;
    gui.label({15, 15, 90, 25}, text(_deltaTime), style);
}
