/*
 * Passes pause changes on to the advertising service as Background or Foreground while that
 * service exists.
 */
#include "engine/services/AppStateWatcher.h"

#include "engine/services/AdvertisingService.h"

namespace engine {

void AppStateWatcher::onApplicationPause(bool paused) {
    if (auto s = service.lock()) (*s)->setApplicationState(paused ? AppState::Background : AppState::Foreground);
}

}  // namespace engine
