#pragma once
// registerPlayerTypes: the components, static records and enums of player/, with
// their statics resets, for the programs that link it to call before
// anything loads a file.

void registerPlayerTypes();
