#pragma once
// The keyboard's SDL scancodes as engine keys. Scancodes name a key's place
// on the keyboard, so W, A, S and D walk from the same keys on every layout.

#include "engine/core/Input.h"

#include <SDL2/SDL_scancode.h>

namespace engine {

// Key::None for keys the game has no name for.
Key keyFromScancode(SDL_Scancode code);

}  // namespace engine
