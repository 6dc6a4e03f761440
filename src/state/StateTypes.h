#pragma once
// registerStateTypes: the components, static records and enums of state/, with
// their statics resets, for the programs that link it to call before
// anything loads a file.

void registerStateTypes();
