#include "state/Cheat.h"

#include "state/StaticValues.h"

void Cheat::start() { StaticValues::coins += count; }
