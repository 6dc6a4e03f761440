#pragma once
// registerAnimTypes: the components, records and enums of engine/anim, for the
// programs that link it to call before anything loads a file.

namespace engine {

void registerAnimTypes();

}  // namespace engine
