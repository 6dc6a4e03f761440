#pragma once
// registerUiTypes: the components, records and enums of engine/ui, for the
// programs that link it to call before anything loads a file.

namespace engine {

void registerUiTypes();

}  // namespace engine
