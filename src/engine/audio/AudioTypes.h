#pragma once
// registerAudioTypes: the components, records and enums of engine/audio, for the
// programs that link it to call before anything loads a file.

namespace engine {

void registerAudioTypes();

}  // namespace engine
