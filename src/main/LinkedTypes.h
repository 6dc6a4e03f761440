#pragma once
// registerLinkedTypes: calls register<Name>Types() of every module the
// program links, directly or through others, so scene files, settings and
// scenarios can name their components and static records. The build writes
// it for each program (kitten_register_types in cmake/KittenModules.cmake);
// the program's main calls it before anything else.

void registerLinkedTypes();
