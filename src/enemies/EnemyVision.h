#pragma once
// EnemyVision: what a watcher sees. Every frame it looks for vision targets
// through its cone (angle, range, height limits, a line-of-sight ray) and
// drives the watcher's Enemy: a glimpse alerts it, enough sight (or sight
// up close) starts a chase, lost sight ends it. With group_detect it joins
// other watchers it can see chasing. Its events carry the detection level:
// 0 touching, 1 near, 2 far or seen long enough, 3 through another watcher.

#include "enemies/Enemy.h"
#include "enemies/VisionCone.h"
#include "enemies/VisionTarget.h"
#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"
#include "engine/data/PersistentEvent.h"
#include "engine/data/TemplateRef.h"

#include <vector>

class EnemyVision : public engine::Component {
public:
    using vec3 = engine::vec3;

    float vision_angle = 30;         // full opening angle of the cone, degrees
    float vision_range = 10;         // reach of sight, units
    float vision_near_range = 5;     // reach of close sight, units
    float vision_height_above = 1;   // how far above the eye a target may be
    float vision_height_below = 10;  // how far below the eye a target may be
    float touch_range = 1;           // a target this close is touched, seen from any side
    engine::LayerMask vision_mask;   // layers of the line-of-sight ray
    bool group_detect = false;       // join other watchers chasing a target this one can see
    float detect_time = 1;           // seconds of sight while alerted before the chase starts
    float alerted_time = 10;         // longest time alerted or confused before patrolling again
    float follow_time = 10;          // seconds without sight during a chase before giving up
    bool dont_return = false;        // after a search, stay confused instead of patrolling
    engine::Ref<engine::Transform> eye;  // where the watcher looks from; its own position when empty
    engine::TemplateRef vision_template;   // the cone, with VisionCone
    engine::TemplateRef death_fx_template; // effect on death
    engine::PersistentEvent<VisionTarget*, int> onSeeTarget;     // a target was glimpsed (target, level)
    engine::PersistentEvent<VisionTarget*, int> onDetectTarget;  // a chase starts (target, level)
    engine::PersistentEvent<VisionTarget*> onTouchTarget;        // a target is touched during a chase
    engine::PersistentEvent<vec3> onAlert;                       // alerted to a position
    engine::PersistentEvent<> onDeath;                           // the watcher died
    engine::Ref<Enemy> enemy;                  // the Enemy on the same object, may be absent
    engine::Ref<VisionTarget> seen_character;  // the target being chased
    engine::Ref<VisionCone> vision;            // the drawn cone
    float detect_timer = 0;  // sight time of a watcher without Enemy, seconds
    float vision_timer = 0;  // sight balance of the current state, seconds
    float wait_timer = 0;    // counts down; while above 0 nothing new is detected
    static inline std::vector<engine::Ref<EnemyVision>> enemy_list;  // every vision component alive

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void Alert(VisionTarget* target);
    void Alert(vec3 pos);
    void Chase(VisionTarget* target);
    void Stop();
    void ResumeDefault();
    void WaitFor(float time);
    void PauseVisionFor(float time) { wait_timer = time; }
    bool CanSeeVisionTarget(VisionTarget* target) const;
    bool CanSeeVisionTargetNear(VisionTarget* target) const;
    bool CanSeeObject(engine::GameObject* obj, float range, float angle) const;
    bool CanTouchObject(engine::GameObject* obj) const;
    int GetSeenDistance(engine::GameObject* obj) const;
    vec3 GetEye() const;
    Enemy* GetEnemy() const { return enemy.get(); }

    // The nearest vision component closer than range to pos, or null.
    static EnemyVision* GetNearest(vec3 pos, float range);
    // Every vision component closer than range to pos, in list order.
    static std::vector<EnemyVision*> GetAllInRange(vec3 pos, float range);
    static std::vector<EnemyVision*> GetAll();

private:
    void UpdateAlone(float dt);
    void UpdateAlert(float dt);
    void UpdateChase(float dt);
    void UpdateConfused();
    void DetectVisionTarget();
    void DetectOtherEnemies();
    void DetectTouchTarget();
    // The first target seen, in list order, or null.
    VisionTarget* FirstSeen() const;
    void OnDeath();

    engine::PersistentEvent<>::Id deathListener_ = 0;
};

template <>
inline void engine::registerType<EnemyVision>() {
    engine::reflect<EnemyVision>("EnemyVision")
        .field("vision_angle", &EnemyVision::vision_angle)
        .field("vision_range", &EnemyVision::vision_range)
        .field("vision_near_range", &EnemyVision::vision_near_range)
        .field("vision_height_above", &EnemyVision::vision_height_above)
        .field("vision_height_below", &EnemyVision::vision_height_below)
        .field("touch_range", &EnemyVision::touch_range)
        .field("vision_mask", &EnemyVision::vision_mask)
        .field("group_detect", &EnemyVision::group_detect)
        .field("detect_time", &EnemyVision::detect_time)
        .field("alerted_time", &EnemyVision::alerted_time)
        .field("follow_time", &EnemyVision::follow_time)
        .field("dont_return", &EnemyVision::dont_return)
        .field("eye", &EnemyVision::eye)
        .field("vision_template", &EnemyVision::vision_template)
        .field("death_fx_template", &EnemyVision::death_fx_template)
        .field("onSeeTarget", &EnemyVision::onSeeTarget)
        .field("onDetectTarget", &EnemyVision::onDetectTarget)
        .field("onTouchTarget", &EnemyVision::onTouchTarget)
        .field("onAlert", &EnemyVision::onAlert)
        .field("onDeath", &EnemyVision::onDeath)
        .field("enemy", &EnemyVision::enemy)
        .field("seen_character", &EnemyVision::seen_character)
        .field("vision", &EnemyVision::vision)
        .field("detect_timer", &EnemyVision::detect_timer)
        .field("vision_timer", &EnemyVision::vision_timer)
        .field("wait_timer", &EnemyVision::wait_timer)
        .method("Stop", &EnemyVision::Stop)
        .method("ResumeDefault", &EnemyVision::ResumeDefault)
        .method("WaitFor", &EnemyVision::WaitFor)
        .method("PauseVisionFor", &EnemyVision::PauseVisionFor);
    engine::Statics::add("EnemyVision", [] { EnemyVision::enemy_list.clear(); });
}
