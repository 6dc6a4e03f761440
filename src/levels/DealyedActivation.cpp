/*
 * Hides the children and brings them back in random order. start collects them in childs and
 * launches activate, which removes an entry for each one it handles and ends when the list is
 * empty.
 */
#include "levels/DealyedActivation.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

#include <cmath>

using namespace engine;

long long DealyedActivation::batchSize(double delay, double dt) {
    const double ratio = delay / dt;
    // A frame time of zero makes the ratio infinite, or NaN when delay is zero too; neither can be
    // converted to a count.
    if (!std::isfinite(ratio)) return 1;
    // Halves go to the even neighbour, as the default rounding mode does.
    const double batch = 200 * std::nearbyint(ratio);
    // A delay of 0.01 with a frame time of 0.02 gives 0.5, which rounds to 0; a batch of 0 would
    // leave activate waiting forever.
    if (batch < 1) return 1;
    // More than any scene has children: all of them at once.
    return batch > 1e12 ? 1000000000000LL : static_cast<long long>(batch);
}

void DealyedActivation::start() {
    Transform& self = *transform();
    childs.clear();
    for (int i = 0; i < self.childCount(); ++i) {
        Transform* child = self.child(i);
        childs.push_back(child);
        child->gameObject()->setActive(false);
    }
    startRoutine(activate(batchSize(delay, time().deltaTime)));
}

Routine DealyedActivation::activate(long long batch) {
    while (!childs.empty()) {
        co_await waitSeconds(delay);
        for (long long k = 0; k < batch; ++k) {
            if (childs.empty()) co_return;
            const size_t r = size_t(random().range(0, int(childs.size())));
            if (childs[r]) childs[r]->gameObject()->setActive(true);
            childs.erase(childs.begin() + std::ptrdiff_t(r));
            random().setSeed(uint64_t(k));
        }
    }
}
