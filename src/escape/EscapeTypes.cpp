/*
 * Registers the escape components for reflection and sets up the local leaderboard's settings and
 * table, with effect on the first call only.
 */
#include "escape/EscapeTypes.h"

#include "escape/CarMover.h"
#include "escape/CarMoverOld.h"
#include "escape/CityGenerator.h"
#include "escape/DataBoard.h"
#include "escape/GameDifficultyAndScore.h"
#include "escape/HighScore.h"
#include "escape/HouseData.h"
#include "escape/Leaderboard.h"
#include "escape/LocalLeaderboard.h"
#include "escape/PlayerController.h"
#include "escape/RunCoin.h"
#include "escape/RunGhost.h"

#include "engine/data/PersistentStore.h"

void registerEscapeTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    // Set before the work starts, so a nested call would return at once.
    registered = true;
    engine::registerType<CarMover>();
    engine::registerType<CarMoverOld>();
    engine::registerType<CityGenerator>();
    engine::registerType<DataBoard>();
    // Also adds the statics reset that clears instace and the ended event.
    engine::registerType<GameDifficultyAndScore>();
    engine::registerType<HighScore>();
    engine::registerType<HouseData>();
    engine::registerType<Leaderboard>();
    engine::registerType<PlayerController>();
    engine::registerType<RunCoin>();
    engine::registerType<RunGhost>();
    // LocalLeaderboard is not registered as a component here; it only declares settings and has
    // its table allowed.
    LocalLeaderboard::declareSettings();
    // The leaderboard lives in the store's file: a store holding it is still this game's.
    engine::PersistentStore::allowTable(LocalLeaderboard::kTable);
}
