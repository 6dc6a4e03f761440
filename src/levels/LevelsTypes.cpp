#include "levels/LevelsTypes.h"

#include "levels/GameController.h"
#include "levels/Level1.h"
#include "levels/Level2.h"
#include "levels/Level3.h"
#include "levels/Level4.h"
#include "levels/Level4_dop.h"
#include "levels/Level5.h"
#include "levels/Level6.h"
#include "levels/Level7.h"
#include "levels/Level8.h"
#include "levels/Level9.h"
#include "levels/level_finish.h"
#include "levels/level_start.h"
#include "levels/ObjectGrower.h"
#include "levels/PopUp.h"
#include "levels/rewbtn.h"
#include "levels/Trigger.h"

void registerLevelsTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    engine::registerType<GameController>();
    engine::registerType<Level1>();
    engine::registerType<Level2>();
    engine::registerType<Level3>();
    engine::registerType<Level4>();
    engine::registerType<Level4_dop>();
    engine::registerType<Level5>();
    engine::registerType<Level6>();
    engine::registerType<Level7>();
    engine::registerType<Level8>();
    engine::registerType<Level9>();
    engine::registerType<level_finish>();
    engine::registerType<level_start>();
    engine::registerType<ObjectGrower>();
    engine::registerType<PopUp>();
    engine::registerType<rewbtn>();
    engine::registerType<Trigger>();
}
