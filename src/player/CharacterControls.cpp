#include "player/CharacterControls.h"

// Only a speed: the registration in the header is all there is.
