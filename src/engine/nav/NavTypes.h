#pragma once
// registerNavTypes: the components, records and enums of engine/nav, for the
// programs that link it to call before anything loads a file.

namespace engine {

void registerNavTypes();

}  // namespace engine
