// Registers the Deb marker with the component list.
#include "levels/Deb.h"
