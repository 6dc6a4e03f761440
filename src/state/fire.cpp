/*
 * Answers the first-launch question straight from StaticValues::firstEnter, keeping no copy.
 */
#include "state/fire.h"

#include "state/StaticValues.h"

bool fire::IsFirstLaunch() { return StaticValues::firstEnter; }
