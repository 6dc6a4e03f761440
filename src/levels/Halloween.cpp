// Registers the Halloween marker with the component list.
#include "levels/Halloween.h"
