#include "escape/HouseData.h"
