#pragma once
// The picture tool: `kitten --picture KEY --size N --out FILE.png` draws one
// object of the game with its own renderer and lighting into a square PNG
// with a clear background, for shop icons, advert cards and atlases.
//
// KEY is a template's catalogue key ("kitten"), or a scene's key and the
// path of one of its objects ("menu:Hats/Crown"). The object stands alone
// in an empty scene under the game's sun; a camera looks at it from the
// front, a little to its right and above (a three-quarter view, turned by
// --yaw and --pitch degrees) and frames its bounds. The picture is drawn
// over black and over white, and the difference of the two gives each
// pixel's coverage, so soft edges stay soft on any background. It needs a
// display (Xvfb will do); the window it draws in stays hidden.

#include "App.h"

int runPicture(const AppOptions& options);
