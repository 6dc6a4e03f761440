#pragma once
// registerAudioTypes: the components, static records and enums of audio/, with
// their statics resets, for the programs that link it to call before
// anything loads a file.

void registerAudioTypes();
