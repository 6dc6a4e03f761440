/*
 * Adds count to the coin balance, saturating instead of overflowing.
 */
#include "state/Cheat.h"

#include "engine/core/Saturating.h"
#include "state/StaticValues.h"

void Cheat::start() { StaticValues::coins = engine::saturatingAdd(StaticValues::coins, count); }
