#pragma once
// registerRenderTypes: the components, records and enums of engine/render, for the
// programs that link it to call before anything loads a file.

namespace engine {

void registerRenderTypes();

}  // namespace engine
