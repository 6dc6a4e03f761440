// Registers the r marker with the component list.
#include "levels/r.h"
