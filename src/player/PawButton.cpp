#include "player/PawButton.h"

// A marker without behaviour: the registration in the header is all there is.
