#pragma once
// registerPhysicsTypes: the components, records and enums of engine/physics, for the
// programs that link it to call before anything loads a file.

namespace engine {

void registerPhysicsTypes();

}  // namespace engine
