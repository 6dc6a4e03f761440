// Registers the music_load marker with the component list.
#include "levels/music_load.h"
