#pragma once
// registerMenuTypes: the components, static records and enums of menu/, with
// their statics resets, for the programs that link it to call before
// anything loads a file.

void registerMenuTypes();
