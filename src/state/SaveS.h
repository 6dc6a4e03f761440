#pragma once
// SaveS: the one way the game saves and loads its state.

#include "state/StaticValues.h"

class SaveS {
public:
    static void Save() { StaticValues::SaveData(); }
    static void load() { StaticValues::LoadData(); }
};
