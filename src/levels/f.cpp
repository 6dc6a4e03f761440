// Registers the f marker with the component list.
#include "levels/f.h"
