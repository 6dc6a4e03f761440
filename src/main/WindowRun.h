#pragma once
// The game in its window: the same start as every other mode (App), then
// frames paced to the frame cap, drawn with OpenGL, until the window closes
// or --seconds have passed. With --screenshot the last frame is written as
// a PNG (this works under Xvfb too).

#include "App.h"

// Returns the program's exit code: 0, 1 when the screenshot could not be
// written, 2 when the game or the window cannot start.
int runWindow(const AppOptions& options);
