#include "engine/nav/NavTypes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

void registerNavTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    registerType<NavMeshAgent>();
    registerType<NavMeshSettings>();
}

}  // namespace engine
