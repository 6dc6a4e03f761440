/*
 * Registers the reflected types of the enemies and traffic code in one call. Some registrations
 * also add a reset for static data, such as the watcher list and the current spawner.
 */
#include "enemies/EnemiesTypes.h"

#include "enemies/Bot.h"
#include "enemies/CarMovement.h"
#include "enemies/CarPath.h"
#include "enemies/CarSpawner.h"
#include "enemies/NodeListClass.h"
#include "enemies/NodeScript.h"
#include "enemies/car_way.h"
#include "enemies/BotAudio.h"
#include "enemies/Boy_Attack.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyVision.h"
#include "enemies/NoiseZone.h"
#include "enemies/NoiseZone2D.h"
#include "enemies/Rat.h"
#include "enemies/SoundEnemy.h"
#include "enemies/VisionCone.h"
#include "enemies/VisionTarget.h"

void registerEnemiesTypes() {
    static bool registered = false;  // once, however many callers ask
    // Without this guard a second call would register the types again and add their statics resets
    // twice. The flag is set before the work begins, so a nested call also returns here.
    if (registered) return;
    registered = true;
    engine::registerType<Bot>();
    engine::registerType<BotAudio>();
    engine::registerType<Boy_Attack>();
    // Both enums come before Enemy, whose state and type fields use them.
    engine::registerType<EnemyState>();
    engine::registerType<EnemyPatrolType>();
    engine::registerType<Enemy>();
    engine::registerType<EnemyVision>();
    engine::registerType<NoiseZone>();
    engine::registerType<NoiseZone2D>();
    engine::registerType<Rat>();
    engine::registerType<SoundEnemy>();
    engine::registerType<VisionCone>();
    engine::registerType<VisionTarget>();
    // Traffic: the node path follower, street cars and their spawner, route cars.
    engine::registerType<NodeListClass>();
    engine::registerType<NodeScript>();
    engine::registerType<CarPath>();
    engine::registerType<CarMovement>();
    engine::registerType<CarSpawner>();
    engine::registerType<car_way>();
}
