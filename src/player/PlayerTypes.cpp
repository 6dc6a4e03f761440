/*
 * Registers the player components with the engine's reflection, one registerType call per class;
 * Controller's and HP's registrations also add a reset for their static members.
 */
#include "player/PlayerTypes.h"

#include "player/CameraFollow.h"
#include "player/CharacterControls.h"
#include "player/Controller.h"
#include "player/Damage.h"
#include "player/Des_count.h"
#include "player/HP.h"
#include "player/HitReaction.h"
#include "player/PawButton.h"
#include "player/power_up.h"
#include "player/Slapa.h"

void registerPlayerTypes() {
    static bool registered = false;  // once, however many callers ask
    // A second pass would call Statics::add again for Controller and HP, so repeat calls stop
    // here.
    if (registered) return;
    registered = true;
    engine::registerType<CameraFollow>();
    engine::registerType<CharacterControls>();
    engine::registerType<Controller>();
    engine::registerType<Damage>();
    engine::registerType<Des_count>();
    engine::registerType<HP>();
    engine::registerType<HitReaction>();
    engine::registerType<PawButton>();
    engine::registerType<power_up>();
    engine::registerType<Slapa>();
}
