#pragma once
// registerI18nTypes: the components, static records and enums of i18n/, with
// their statics resets, for the programs that link it to call before
// anything loads a file.

void registerI18nTypes();
