#pragma once
// registerAdsTypes: the components, static records and enums of ads/, with
// their statics resets, for the programs that link it to call before
// anything loads a file.

void registerAdsTypes();
