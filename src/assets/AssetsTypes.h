#pragma once
// registerAssetsTypes: the components, static records and enums of assets/, with
// their statics resets, for the programs that link it to call before
// anything loads a file.

void registerAssetsTypes();
