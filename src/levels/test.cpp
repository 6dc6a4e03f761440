// Registers the test marker with the component list.
#include "levels/test.h"
