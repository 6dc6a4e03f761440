#pragma once
// registerEscapeTypes: the components of escape/ (the street, the runner,
// the cars, the run's score and the leaderboard), with their statics
// resets, for the programs that link it to call before anything loads a file.

void registerEscapeTypes();
