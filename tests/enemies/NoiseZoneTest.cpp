// Noise areas: the kitten stepping in alerts the watchers in range once per
// cool-down; the 2D variant has none; effects and sounds are optional.

#include "EnemyFixture.h"
#include "enemies/NoiseZone.h"
#include "enemies/NoiseZone2D.h"

namespace test {
namespace {

using engine::vec3;

// Moves a kitten in and out of a trigger box, or calls the zone directly, and counts the alerts
// that reach nearby watchers. The box spans 1 unit each way from its origin and 1 unit up, so a
// kitten at the zone's place is inside and one at x = 10 is outside. A noise sets the zone's timer
// to -4, and it must climb above 0 before the next one.
class NoiseZoneTest : public EnemyTest {
protected:
    NoiseZone* zone(vec3 at) {
        engine::GameObject* go = object("Noise", at);
        auto* box = go->addComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = vec3(2, 1, 2);
        box->center = vec3(0, 0.5f, 0);
        return go->addComponent<NoiseZone>();
    }
    int alertCount = 0;
};

TEST_F(NoiseZoneTest, AlertsWatchersInRangeOncePerCooldown) {
    floor();
    Controller* c = seenKitten(vec3(10, 0, 0));
    NoiseZone* z = zone(vec3(0));
    // Both watchers face away from the zone, so the noise and not the sight of the kitten has to
    // rouse them. At 15 units one is in range, at 25 the other is not.
    EnemyVision* nearWatcher = watcher(vec3(0, 0, -15), 180);
    EnemyVision* farWatcher = watcher(vec3(0, 0, 25), 0);
    nearWatcher->onAlert.addListener([this](vec3 at) {
        ++alertCount;
        EXPECT_EQ(at, vec3(0));
    });
    farWatcher->onAlert.addListener([](vec3) { ADD_FAILURE() << "out of range"; });
    steps(2);
    struct Visit {
        double at;   // seconds into the case the kitten steps in
        int alerts;  // alerts counted once it has been in and out
    };
    // The visits at 1.0 and 3.5 s come too early and must not restart the wait, or the one at 4.3
    // s would be refused too. That one starts a new wait, which blocks 5.0 s and is over by 8.5 s.
    const Visit visits[] = {{0.0, 1}, {1.0, 1}, {3.5, 1}, {4.3, 2}, {5.0, 2}, {8.5, 3}};
    double now = 0;
    for (const Visit& v : visits) {
        while (now < v.at - 1e-9) {
            steps(1);
            now += 0.02;
        }
        c->transform()->setPosition(vec3(0));
        steps(2);
        c->transform()->setPosition(vec3(10, 0, 0));
        steps(2);
        now += 0.08;
        EXPECT_EQ(alertCount, v.alerts) << "visit at " << v.at << " s";
    }
    EXPECT_EQ(nearWatcher->enemy->GetState(), EnemyState::Alert);
    EXPECT_EQ(nearWatcher->enemy->alert_target, vec3(0));
    EXPECT_EQ(farWatcher->enemy->GetState(), EnemyState::Patrol);
    // The last noise was under 0.1 s ago, so the timer is still close to -4.
    EXPECT_LT(z->timer, 0);
}

TEST_F(NoiseZoneTest, OnlyVisionTargetsMakeNoiseAndAChasingWatcherKeepsChasing) {
    floor();
    Controller* c = kitten(vec3(10, 0, 0));  // no VisionTarget
    NoiseZone* z = zone(vec3(0));
    EnemyVision* chaser = watcher(vec3(0, 0, -5));
    VisionTarget* prey = mark("Prey", vec3(0, 0, -3));
    steps(2);
    c->transform()->setPosition(vec3(0));
    steps(2);
    // A timer above 0 means the zone was ready and the visit did not use it up.
    EXPECT_GT(z->timer, 0) << "no noise without a VisionTarget";
    chaser->Chase(prey);
    z->TriggerNoise();
    EXPECT_EQ(chaser->enemy->GetState(), EnemyState::Chase);
    EXPECT_EQ(chaser->seen_character.get(), prey);
    // The noise counts as made and starts the wait, even though the chasing watcher ignored it.
    EXPECT_FLOAT_EQ(z->timer, -4);
}

TEST_F(NoiseZoneTest, TheFlatVariantHasNoCooldown) {
    engine::GameObject* go = object("Noise2D", vec3(0));
    auto* z = go->addComponent<NoiseZone2D>();
    EnemyVision* w = watcher(vec3(0, 0, 5), 0);
    int count = 0;
    w->onAlert.addListener([&](vec3) { ++count; });
    VisionTarget* kittenMark = mark("Kitten", vec3(0));
    engine::GameObject* other = make("Leaf");
    z->onTriggerEnter2D(*kittenMark->gameObject());
    EXPECT_EQ(count, 0) << "not ready before any frame time has passed";
    frames(1);
    z->onTriggerEnter2D(*kittenMark->gameObject());
    z->onTriggerEnter2D(*kittenMark->gameObject());
    // An object without a VisionTarget adds nothing, so the count stays at the two entries before
    // it, both made in the same frame.
    z->onTriggerEnter2D(*other);
    EXPECT_EQ(count, 2);
}

}  // namespace
}  // namespace test
