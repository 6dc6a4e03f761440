#pragma once
// registerTweenTypes: the components, static records and enums of tween/, with
// their statics resets, for the programs that link it to call before
// anything loads a file.

void registerTweenTypes();
