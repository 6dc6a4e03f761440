#pragma once
// registerLevelsTypes: the components, static records and enums of levels/, with
// their statics resets, for the programs that link it to call before
// anything loads a file.

void registerLevelsTypes();
