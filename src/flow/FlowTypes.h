#pragma once
// registerFlowTypes: the components, static records and enums of flow/, with
// their statics resets, for the programs that link it to call before
// anything loads a file.

void registerFlowTypes();
