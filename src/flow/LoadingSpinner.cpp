/*
 * Moves a bright head round the ring and sets each dot's alpha and size by its distance behind it.
 */
#include "flow/LoadingSpinner.h"

#include "engine/core/Time.h"

#include <cmath>

void LoadingSpinner::update() {
    if (dots.empty() || period <= 0) return;
    phase_ = std::fmod(phase_ + time().unscaledDeltaTime / period, 1.0);
    const double n = double(dots.size());
    const double head = phase_ * n;
    for (size_t i = 0; i < dots.size(); ++i) {
        if (!dots[i]) continue;
        // How far this dot lies behind the bright one, 0 to just under 1.
        const double behind = std::fmod(head - double(i) + n, n) / n;
        // With 4 dots, phase 0.5 and minAlpha 0.2, dot 2 has alpha 1, dot 1 0.8.
        dots[i]->color.a = float(1.0 - (1.0 - minAlpha) * behind);
        dots[i]->transform()->setLocalScale(engine::vec3(float(1.0 - 0.35 * behind)));
    }
}
