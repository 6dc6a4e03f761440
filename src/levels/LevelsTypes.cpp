/*
 * Registers the components of levels/ with the engine's reflection in a single call. Each
 * registerType used here is specialised beside its class, where it gives the class name and its
 * fields and, for some classes, adds a reset of static state. The specialisations must be declared
 * before they are used, which is why the headers are all included above the function. A new
 * component needs both its header and its own call here.
 */
#include "levels/LevelsTypes.h"

#include "levels/GameController.h"
#include "levels/CityLevel.h"
#include "levels/DealyedActivation.h"
#include "levels/Deb.h"
#include "levels/Halloween.h"
#include "levels/Out1.h"
#include "levels/Out2.h"
#include "levels/Out3.h"
#include "levels/Out4.h"
#include "levels/Out5.h"
#include "levels/Out6.h"
#include "levels/OutEnd.h"
#include "levels/SelfRotation.h"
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
#include "levels/f.h"
#include "levels/music_load.h"
#include "levels/off.h"
#include "levels/r.h"
#include "levels/rotate_wing.h"
#include "levels/strelka.h"
#include "levels/test.h"
#include "levels/water_kill.h"

void registerLevelsTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    // Raised before the work, so a second call returns above and adds no type or statics reset
    // twice.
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
    // This call also adds the reset that clears PopUp's instance and its logged flag.
    engine::registerType<PopUp>();
    engine::registerType<rewbtn>();
    engine::registerType<Trigger>();
    // The city levels, the free mode and their props and markers.
    engine::registerType<Out1>();
    engine::registerType<Out2>();
    // SausageHunt and RatHunt have no call of their own: Out3 to Out6 list the inherited fields in
    // their own registrations.
    engine::registerType<Out3>();
    engine::registerType<Out4>();
    engine::registerType<Out5>();
    engine::registerType<Out6>();
    engine::registerType<OutEnd>();
    engine::registerType<strelka>();
    engine::registerType<DealyedActivation>();
    engine::registerType<SelfRotation>();
    engine::registerType<rotate_wing>();
    engine::registerType<off>();
    engine::registerType<water_kill>();
    engine::registerType<Halloween>();
    engine::registerType<f>();
    engine::registerType<r>();
    engine::registerType<music_load>();
    engine::registerType<Deb>();
    engine::registerType<test>();
    // trafficStarts is static and belongs to no component, so its reset is added here directly.
    engine::Statics::add("CityLevel", [] { CityLevel::trafficStarts.clear(); });
}
