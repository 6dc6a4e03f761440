#pragma once
// registerEnemiesTypes: the components, static records and enums of enemies/, with
// their statics resets, for the programs that link it to call before
// anything loads a file.

void registerEnemiesTypes();
