// What watchers see, and how sight moves them through their states: the
// cone's range, angle and height, walls, touching, alert to chase with its
// detection levels, chase memory, the confused search, waiting, group
// detection and the static lists.

#include "EnemyFixture.h"

#include <cmath>

namespace test {
namespace {

using engine::vec3;

// Sets watchers and targets in the scene, moves the targets or lets time run, and reads back the
// state of the watcher's Enemy and what it follows. Sightings and detections are also checked
// through the seen and detected lists, which hold levels: 0 for touching, 1 for near, 2 for far
// and, in detected, 3 for a chase joined through the group. Time limits are mostly checked by one
// sample shortly before and one shortly after. Tests that loop over cases destroy their objects
// and run a frame, so that one case does not see the objects of the last.
class VisionTest : public EnemyTest {};

TEST_F(VisionTest, SeesInRangeAndAngleAndTouchesFromBehind) {
    struct Case {
        vec3 at;
        bool seen;
        const char* why;
    };
    // At z = 9, 16 degrees off the axis is x = 2.58 and 9.36 from the watcher. That is still
    // within the range of 10, so only the angle can rule it out. 14 degrees gives x = 2.24, inside
    // the 15 degrees allowed on each side.
    const float off16 = 9 * std::tan(glm::radians(16.0f));
    const float off14 = 9 * std::tan(glm::radians(14.0f));
    // The cases come in pairs around a limit: 9 and 11 for the range, 14 and 16 degrees for the
    // angle, 0.9 and 1.1 both for touching and for height.
    const Case cases[] = {
        {vec3(0, 0, 9), true, "straight ahead at 9"},
        {vec3(0, 0, 11), false, "beyond the range"},
        {vec3(off16, 0, 9), false, "16 degrees off the axis"},
        {vec3(-off14, 0, 9), true, "14 degrees off the axis"},
        {vec3(0, 0, -0.9f), true, "touching from behind"},
        {vec3(0, 0, -1.1f), false, "behind, out of touch"},
        {vec3(0, 0.9f, 5), true, "a little above the eye"},
        {vec3(0, 1.1f, 5), false, "too far above the eye"},
        {vec3(0, -9, 40), false, "far below, out of range"},
    };
    // The third argument makes a watcher without an Enemy, so no state change can turn or move it
    // between the cases.
    EnemyVision* vision = watcher(vec3(0), 0, true);
    VisionTarget* t = mark("Target", vec3(0, 0, 9));
    frames(1);
    for (const Case& c : cases) {
        t->transform()->setPosition(c.at);
        EXPECT_EQ(vision->CanSeeVisionTarget(t), c.seen) << c.why;
    }
    // At 3 straight ahead nothing but the visible flag can hide the target.
    t->visible = false;
    t->transform()->setPosition(vec3(0, 0, 3));
    EXPECT_FALSE(vision->CanSeeVisionTarget(t)) << "an invisible target";
    EXPECT_FALSE(vision->CanSeeVisionTarget(nullptr));
}

TEST_F(VisionTest, WallsHideButTheTargetsOwnPartsDoNot) {
    EnemyVision* vision = watcher(vec3(0), 0, true);
    VisionTarget* t = mark("Target", vec3(0, 0, 8));
    // The target's own box is the first thing the ray meets, at z = 7.75. A hit on the target
    // itself must count as a clear view.
    t->gameObject()->addComponent<engine::BoxCollider>()->size = vec3(0.5f);
    frames(1);
    EXPECT_TRUE(vision->CanSeeVisionTarget(t)) << "the ray meets the target itself";
    engine::GameObject* shield = wall(vec3(0, 0, 7.5f), vec3(2, 2, 0.2f), t->transform());
    // A frame runs after each new wall, so that its collider is in place before the ray is cast.
    engine->frame(1.0 / 60);
    EXPECT_TRUE(vision->CanSeeVisionTarget(t)) << "the ray meets the target's child";
    // With the shield off, the wall at z = 4 is the one obstacle left, so the change of result
    // comes from it.
    shield->setActive(false);
    wall(vec3(0, 0, 4), vec3(2, 2, 0.2f));
    engine->frame(1.0 / 60);
    EXPECT_FALSE(vision->CanSeeVisionTarget(t)) << "a wall between";
    vision->vision_mask = engine::LayerMask::of(5);
    EXPECT_TRUE(vision->CanSeeVisionTarget(t)) << "a wall on a layer the ray ignores";
}

TEST_F(VisionTest, AlertTurnsIntoAChaseByTimeOrNearness) {
    struct Case {
        float distance;
        double chaseBy;     // seconds after the glimpse the chase must have begun
        double notBefore;   // and must not have begun
        int seenLevel;      // level of the glimpse
        int detectLevel;    // level of the detection
    };
    // The limits lie around 1 s of sight for a far target and 0.2 s for a near or touching one.
    // For the far case the state is read at 0.95 s and again at 1.1 s.
    const Case cases[] = {
        {8, 1.1, 0.95, 2, 2},   // far: a second of sight
        {3, 0.3, 0.15, 1, 1},   // near: at once after 0.2 s
        {0.6f, 0.3, 0.15, 0, 0} // touching
    };
    for (const Case& c : cases) {
        // Both lists keep growing over the whole test, so they are emptied before the entries of
        // this case are counted.
        seen.clear();
        detected.clear();
        EnemyVision* vision = watcher(vec3(0, 0, -200));
        VisionTarget* t = mark("Target", vec3(0, 0, -200 + c.distance));
        frames(1);
        ASSERT_EQ(vision->enemy->GetState(), EnemyState::Alert) << c.distance;
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].second, c.seenLevel) << c.distance;
        run(c.notBefore);
        EXPECT_EQ(vision->enemy->GetState(), EnemyState::Alert) << c.distance;
        run(c.chaseBy - c.notBefore);
        EXPECT_EQ(vision->enemy->GetState(), EnemyState::Chase) << c.distance;
        ASSERT_EQ(detected.size(), 1u) << c.distance;
        EXPECT_EQ(detected[0], std::make_pair(t, c.detectLevel)) << c.distance;
        EXPECT_EQ(vision->seen_character.get(), t);
        EXPECT_EQ(vision->enemy->follow_target.get(), t->gameObject());
        engine->destroy(vision->gameObject());
        engine->destroy(t->gameObject());
        frames(1);
    }
}

TEST_F(VisionTest, AnAlertEndsAtTheAlertPointOrAfterItsTime) {
    EnemyVision* vision = watcher(vec3(0));
    vision->alerted_time = 2;
    frames(1);
    // The point is far enough off that the alert has to end by its time: still on at 1.9 s, over
    // at 2.1 s.
    vision->Alert(vec3(0, 0, 20));
    EXPECT_EQ(vision->enemy->GetState(), EnemyState::Alert);
    run(1.9);
    EXPECT_EQ(vision->enemy->GetState(), EnemyState::Alert);
    run(0.2);
    EXPECT_EQ(vision->enemy->GetState(), EnemyState::Patrol);
    vision->Alert(vec3(0, 0, 0.3f));
    frames(1);
    EXPECT_EQ(vision->enemy->GetState(), EnemyState::Patrol) << "the point is already reached";
    // With dont_return set, reaching the point leads to the confused search and not back to the
    // patrol.
    vision->dont_return = true;
    vision->Alert(vec3(0, 0, 0.3f));
    frames(1);
    EXPECT_EQ(vision->enemy->GetState(), EnemyState::Confused);
}

TEST_F(VisionTest, ChaseFollowsTheRealPositionForItsMemoryThenSearchesThere) {
    EnemyVision* vision = watcher(vec3(0));
    VisionTarget* t = mark("Target", vec3(0, 0, 3));
    Enemy* enemy = vision->enemy.get();
    frames(1);
    vision->Chase(t);
    run(0.6);
    ASSERT_EQ(enemy->GetState(), EnemyState::Chase);
    t->visible = false;  // out of sight from now on
    frames(1);
    // Losing sight clears follow_target at once, while the chase goes on towards last_seen_pos.
    EXPECT_FALSE(enemy->follow_target);
    struct Sample {
        double after;  // seconds since sight was lost
        float lastZ;   // what the watcher goes to by then
        float moveTo;  // where the target goes next
    };
    // The real position is followed for about 4 s. The move to 12, made at 3.9 s, is still noticed
    // by 4.2 s, but the move to 15 made then is not, so last_seen_pos stays at 12 to the end.
    const Sample samples[] = {{1, 3, 6}, {2, 6, 9}, {3.9, 9, 12}, {4.2, 12, 15}, {6, 12, 18}};
    // One frame has already run since the target went out of sight.
    double now = 1.0 / 60;
    for (const Sample& s : samples) {
        while (now < s.after) {
            frames(1);
            now += 1.0 / 60;
        }
        EXPECT_NEAR(enemy->last_seen_pos.z, s.lastZ, 1e-4f) << "after " << s.after << " s";
        EXPECT_EQ(enemy->GetState(), EnemyState::Chase);
        t->transform()->setPosition(vec3(0, 0, s.moveTo));
    }
    frames(1);
    EXPECT_NEAR(enemy->move_target.z, 12, 1e-4f);
    // Being 0.2 short of the remembered point counts as having arrived, and the search begins
    // there.
    enemy->transform()->setPosition(vec3(0, 0, 11.8f));
    frames(1);
    EXPECT_EQ(enemy->GetState(), EnemyState::Confused);
}

TEST_F(VisionTest, ChaseGivesUpAfterItsFollowTimeOfLostSight) {
    EnemyVision* vision = watcher(vec3(0));
    vision->follow_time = 2;
    VisionTarget* t = mark("Target", vec3(0, 0, 3));
    frames(1);
    vision->Chase(t);
    // Hidden in the same frame as the chase begins, so the follow time counts from the start:
    // chasing at 1.9 s, given up at 2.1 s.
    t->visible = false;
    run(1.9);
    EXPECT_EQ(vision->enemy->GetState(), EnemyState::Chase);
    run(0.2);
    EXPECT_EQ(vision->enemy->GetState(), EnemyState::Patrol);
    // Giving up also forgets the target, so that a later sighting starts afresh.
    EXPECT_FALSE(vision->seen_character);
}

TEST_F(VisionTest, ChasingIgnoresAlerts) {
    EnemyVision* vision = watcher(vec3(0));
    VisionTarget* t = mark("Target", vec3(0, 0, 3));
    frames(1);
    vision->Chase(t);
    vision->Alert(vec3(10, 0, 0));
    EXPECT_EQ(vision->enemy->GetState(), EnemyState::Chase);
    EXPECT_EQ(vision->enemy->follow_target.get(), t->gameObject());
}

TEST_F(VisionTest, ConfusedLooksAroundThenPatrolsOrStays) {
    for (bool dontReturn : {false, true}) {
        EnemyVision* vision = watcher(vec3(0, 0, -100));
        vision->dont_return = dontReturn;
        Enemy* enemy = vision->enemy.get();
        frames(1);
        enemy->ChangeState(EnemyState::Confused);
        run(2.9);
        // For the first 3 s the watcher stays where it is, its move target being its own position.
        EXPECT_EQ(enemy->move_target, enemy->transform()->position());
        run(0.2);
        const vec3 first = enemy->move_target;
        // The look point lies one unit from where the watcher stands, and is kept as the alert
        // target too.
        EXPECT_NEAR(glm::length(first - enemy->transform()->position()), 1, 1e-4f);
        EXPECT_EQ(enemy->alert_target, first);
        EXPECT_FLOAT_EQ(enemy->current_speed, 1);
        run(3.1);
        EXPECT_NE(enemy->move_target, first) << "a new look point every 3 s";
        // By now 2.9 + 0.2 + 3.1 + 3.9 = 10.1 s have passed. The search is over by then, unless
        // dont_return keeps the watcher in it.
        run(3.9);
        EXPECT_EQ(enemy->GetState(), dontReturn ? EnemyState::Confused : EnemyState::Patrol);
        engine->destroy(vision->gameObject());
        frames(1);
    }
}

TEST_F(VisionTest, ConfusedChasesItsOwnTargetAgainAndIsAlertedByOthers) {
    EnemyVision* vision = watcher(vec3(0));
    VisionTarget* mine = mark("Mine", vec3(0, 0, 50));
    VisionTarget* other = mark("Other", vec3(0, 0, 60));
    frames(1);
    // The chase is started by hand, as the target is 50 away and out of sight. It makes this
    // target the one the watcher remembers as its own.
    vision->Chase(mine);
    vision->enemy->ChangeState(EnemyState::Confused);
    other->transform()->setPosition(vec3(0, 0, 8));
    frames(1);
    EXPECT_EQ(vision->enemy->GetState(), EnemyState::Alert);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), std::make_pair(other, 2));
    vision->enemy->ChangeState(EnemyState::Confused);
    // The other target is moved out of range first, so that the next sighting can only be of the
    // watcher's own target, which leads straight to a chase without an alert.
    other->transform()->setPosition(vec3(0, 0, 60));
    mine->transform()->setPosition(vec3(0, 0, 3));
    frames(1);
    EXPECT_EQ(vision->enemy->GetState(), EnemyState::Chase);
    ASSERT_FALSE(detected.empty());
    EXPECT_EQ(detected.back(), std::make_pair(mine, 1));
}

TEST_F(VisionTest, WaitingSeesNothingUntilItsTimeRunsOut) {
    EnemyVision* vision = watcher(vec3(0));
    VisionTarget* t = mark("Target", vec3(0, 0, 50));
    frames(1);
    vision->Stop();
    EXPECT_EQ(vision->enemy->GetState(), EnemyState::Wait);
    // The target stands in plain view at 8 for the whole wait, so the empty list shows that the
    // watcher is not looking.
    t->transform()->setPosition(vec3(0, 0, 8));
    run(1.9);
    EXPECT_EQ(vision->enemy->GetState(), EnemyState::Wait);
    EXPECT_TRUE(seen.empty());
    // The wait ends at 2 s, and in the same short run the watcher goes back to its patrol and is
    // alerted.
    run(0.2);
    EXPECT_EQ(vision->enemy->GetState(), EnemyState::Alert) << "patrolling again, and sees the target";
}

TEST_F(VisionTest, GroupDetectionJoinsAChaseItCanSee) {
    for (bool group : {true, false}) {
        detected.clear();
        Controller* c = seenKitten(vec3(0, 0, -30));
        // The chaser is turned away from the helper but stands 6 ahead of it, in the helper's
        // view. The kitten is 30 behind the helper, so the helper can only learn of it through the
        // chaser.
        EnemyVision* chaser = watcher(vec3(0, 0, 6), 180);
        EnemyVision* helper = watcher(vec3(0, 0, 0), 0);
        helper->group_detect = group;
        frames(1);
        chaser->Chase(target);
        // Drops what the chaser itself reported, so that the one entry counted below is the
        // helper's.
        detected.clear();
        frames(1);
        EXPECT_EQ(helper->enemy->GetState(), group ? EnemyState::Chase : EnemyState::Patrol);
        if (group) {
            ASSERT_EQ(detected.size(), 1u);
            // Level 3 marks a detection taken over from another watcher.
            EXPECT_EQ(detected[0], std::make_pair(target, 3));
            EXPECT_EQ(helper->enemy->follow_target.get(), c->gameObject());
        }
        for (auto* go : {c->gameObject(), chaser->gameObject(), helper->gameObject(), bar->gameObject()})
            engine->destroy(go);
        frames(1);
    }
}

TEST_F(VisionTest, StaticListsFollowCreationAndDestruction) {
    EnemyVision* a = watcher(vec3(0));
    EnemyVision* b = watcher(vec3(5, 0, 0));
    EnemyVision* lone = watcher(vec3(20, 0, 0), 0, true);
    VisionTarget* t1 = mark("T1", vec3(0, 0, 100));
    VisionTarget* t2 = mark("T2", vec3(0, 0, 200));
    // The third watcher has no Enemy, so it is in the list of visions but not in the list of
    // enemies.
    EXPECT_EQ(Enemy::GetAll().size(), 2u);
    EXPECT_EQ(EnemyVision::GetAll().size(), 3u);
    EXPECT_EQ(VisionTarget::target_list.size(), 2u);
    EXPECT_EQ(EnemyVision::GetAllInRange(vec3(1, 0, 0), 6).size(), 2u);
    EXPECT_EQ(EnemyVision::GetNearest(vec3(4, 0, 0), 10), b);
    // The nearest watcher is 30 away, beyond the range of 10, which gives a null pointer.
    EXPECT_EQ(EnemyVision::GetNearest(vec3(50, 0, 0), 10), nullptr);
    // The watcher at x = 20 is closest but has no Enemy. Of the two that have one, b at a distance
    // of 13 comes before a at 18.
    EXPECT_EQ(Enemy::GetNearest(vec3(18, 0, 0), 30), b->enemy.get());
    engine->destroy(b->gameObject());
    engine->destroy(t1->gameObject());
    frames(1);
    EXPECT_EQ(Enemy::GetAll(), std::vector<Enemy*>{a->enemy.get()});
    // The lists keep the order of creation when an entry is taken out of the middle.
    EXPECT_EQ(EnemyVision::GetAll(), (std::vector<EnemyVision*>{a, lone}));
    ASSERT_EQ(VisionTarget::target_list.size(), 1u);
    EXPECT_EQ(VisionTarget::target_list[0].get(), t2);
    // A killed enemy leaves both lists although its game object is not destroyed here.
    a->enemy->Kill();
    frames(1);
    EXPECT_TRUE(Enemy::GetAll().empty());
    EXPECT_EQ(EnemyVision::GetAll(), std::vector<EnemyVision*>{lone});
}

TEST_F(VisionTest, AWatcherWithoutEnemyReportsSightingsAfterItsDetectTime) {
    EnemyVision* vision = watcher(vec3(0), 0, true);
    mark("Target", vec3(0, 0, 3));
    // Without an Enemy there is no alert state: nothing is reported at 0.95 s, and the sighting
    // comes once a full second has passed.
    run(0.95);
    EXPECT_TRUE(seen.empty());
    run(0.1);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].second, 1);
    EXPECT_FALSE(vision->enemy);
}

TEST_F(VisionTest, DeathHidesTheConeAndIsReported) {
    EnemyVision* vision = watcher(vec3(0));
    engine::GameObject* cone = make("Cone", vision->transform());
    vision->vision = cone->addComponent<VisionCone>();
    int deaths = 0;
    vision->onDeath.addListener([&] { ++deaths; });
    frames(1);
    vision->enemy->Kill();
    // Both effects of the death must have happened by the time Kill() returns, as no frame runs in
    // between.
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(cone->activeSelf());
}

}  // namespace
}  // namespace test
