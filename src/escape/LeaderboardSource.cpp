/*
 * Supplies the default answer for sources without daily runs: a successful, empty delivery one
 * frame later.
 */
#include "escape/LeaderboardSource.h"

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

using namespace engine;

void LeaderboardSource::requestDays(Component& host, int, Delivery done) {
    // The callback is passed as a parameter so that the coroutine keeps its own copy; a capture
    // would die with the temporary lambda.
    host.startRoutine([](Delivery d) -> Routine {
        co_await nextFrame();
        d(true, {});
    }(std::move(done)));
}
