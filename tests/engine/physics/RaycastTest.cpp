// Ray casts and overlap queries: layer masks, trigger choice, nearest hit,
// hits on a body's child collider, rays that cannot hit.

#include "PhysicsFixture.h"

using namespace engine;

namespace {

// Checks what a PhysicsWorld answers when asked about rays and spheres. Tests place named
// colliders, query the world and compare the names, distances or bodies it returns. Several share
// lineUp(), whose unit boxes have their front faces 2.5, 5.5 and 8.5 from the origin, so an
// expected distance shows which box was struck. The others build their own scenes to cover child
// colliders, moves, removal and overlaps. Queries may run before any physics step, and steps() is
// called only where a test wants a frame to pass between a change and the query.
class RaycastTest : public test::PhysicsTest {
protected:
    // Three boxes on the +z axis at 3, 6 and 9: a solid wall on layer 0, a
    // trigger on layer 9, a solid wall on layer 8.
    void lineUp() {
        box(object("Near", vec3(0, 0, 3)));
        GameObject* trigger = object("Volume", vec3(0, 0, 6));
        trigger->setLayer(9);
        box(trigger, vec3(1), true);
        GameObject* far = object("Far", vec3(0, 0, 9));
        far->setLayer(8);
        box(far);
    }
};

TEST_F(RaycastTest, NearestHitRespectsMaskAndTriggerChoice) {
    // Distances in the table are centre minus half the box: Volume at z 6 with size 1 gives 5.5.
    // LayerMask(~1u) has each bit set except bit 0, so it drops Near and leaves layers 8 and 9.
    lineUp();
    struct Case {
        const char* what;
        LayerMask mask;
        QueryTriggers triggers;
        const char* expected;  // null: no hit
        float distance;
    };
    const Case cases[] = {
        {"everything", LayerMask::all(), QueryTriggers::UseGlobal, "Near", 2.5f},
        {"past layer 0, triggers hit by default", LayerMask(~1u), QueryTriggers::UseGlobal, "Volume", 5.5f},
        {"past layer 0, triggers hit on request", LayerMask(~1u), QueryTriggers::Collide, "Volume", 5.5f},
        {"past layer 0, triggers ignored", LayerMask(~1u), QueryTriggers::Ignore, "Far", 8.5f},
        {"layer 8 only", LayerMask::of(8), QueryTriggers::Collide, "Far", 8.5f},
        {"no layer", LayerMask::none(), QueryTriggers::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<RaycastHit> hit = world.raycast(vec3(0), kForward, 100, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        // Stops the test on a miss, because the lines below dereference the optional. The normal's
        // z of -1 shows that the face turned towards the origin was hit.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject->name(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-4f);
        EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
    }
    // UseGlobal cases above ran with this switch at its default, which lets triggers be hit.
    // Turned off, a call that names no trigger choice skips Volume and goes on to Far.
    world.queriesHitTriggers = false;
    EXPECT_EQ(world.raycast(vec3(0), kForward, 100, LayerMask(~1u))->gameObject->name(), "Far");
}

TEST_F(RaycastTest, MaxDistanceAndDirectionLength) {
    lineUp();
    // Near's front face is 2.5 away, so 2.4 stops just short and the 2.6 used below just reaches
    // it.
    EXPECT_FALSE(world.raycast(vec3(0), kForward, 2.4f));
    // The direction's length does not scale the distance.
    std::optional<RaycastHit> hit = world.raycast(vec3(0), kForward * 10.f, 2.6f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
    // A zero direction casts nothing rather than failing.
    EXPECT_FALSE(world.raycast(vec3(0, 0, 2.9f), vec3(0), 1));
    EXPECT_FALSE(world.raycast(vec3(0), kForward, 0));
}

TEST_F(RaycastTest, RayStartingInsideAColliderPassesOutOfIt) {
    lineUp();
    // The start is Near's centre, so the box around it is not reported. Volume comes next, 2.5
    // further on, which also shows that the default mask covers layer 9.
    std::optional<RaycastHit> hit = world.raycast(vec3(0, 0, 3), kForward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name(), "Volume");
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
    lineUp();
    std::vector<std::string> names;
    for (const RaycastHit& h : world.raycastAll(vec3(0), kForward, 100, LayerMask::all(), QueryTriggers::Collide))
        names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Volume", "Far"}));
    // Only the trigger drops out, leaving the two solid walls.
    EXPECT_EQ(world.raycastAll(vec3(0), kForward, 100, LayerMask::all(), QueryTriggers::Ignore).size(), 2u);
}

TEST_F(RaycastTest, DefaultMaskSkipsIgnoreRaycastLayer) {
    GameObject* go = object("Hidden", vec3(0, 0, 3));
    go->setLayer(2);
    box(go);
    EXPECT_FALSE(world.raycast(vec3(0), kForward));
    EXPECT_TRUE(world.raycast(vec3(0), kForward, 10, LayerMask::all()));
}

TEST_F(RaycastTest, HitOnChildColliderReportsTheBodyObject) {
    GameObject* car = object("Car", vec3(0, 0, 5));
    body(car, false, false);
    // The position is in world space although the car is the parent, so the bumper ends up 2 to
    // the side. The car's box reaches only x 0.5 and cannot block the ray along x = 2.
    GameObject* bumper = object("Bumper", vec3(2, 0, 5), &car->transform());
    bumper->setLayer(3);
    box(bumper);
    box(car);  // the car's own box, in front of the ray along x = 0

    std::optional<RaycastHit> hit = world.raycast(vec3(2, 0, 0), kForward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject(), bumper);
    EXPECT_EQ(hit->gameObject, bumper);
    EXPECT_EQ(hit->bodyObject, car);
    EXPECT_EQ(hit->rigidbody->gameObject(), car);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);

    // The child's own layer decides, not the body's.
    EXPECT_FALSE(world.raycast(vec3(2, 0, 0), kForward, 10, LayerMask::of(0)));
    hit = world.raycast(vec3(0), kForward, 10, LayerMask::of(0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, car);
}

TEST_F(RaycastTest, QueriesFollowMovedAndRemovedColliders) {
    GameObject* go = object("Crate", vec3(0, 0, 3));
    box(go);
    // Positioned right after being made: seen at once, before any step.
    GameObject* late = make("Late");
    box(late);
    late->transform().setPosition(vec3(5, 0, 3));
    EXPECT_TRUE(world.raycast(vec3(5, 0, 0), kForward));

    // The crate was already known at z 3. After one step its front face must be found at 6 - 0.5 =
    // 5.5.
    go->transform().setPosition(vec3(0, 0, 6));
    steps(1);
    EXPECT_NEAR(world.raycast(vec3(0), kForward)->distance, 5.5f, 1e-4f);

    // Switching the object off and on shows in the very next query, with no step between.
    // Destruction below is checked after a step.
    go->setActive(false);
    EXPECT_FALSE(world.raycast(vec3(0), kForward));
    go->setActive(true);
    EXPECT_TRUE(world.raycast(vec3(0), kForward));
    engine->destroy(go);
    steps(1);
    EXPECT_FALSE(world.raycast(vec3(0), kForward));
}

TEST_F(RaycastTest, OverlapSphereFindsTouchingColliders) {
    box(object("A", vec3(0, 0, 0)));
    GameObject* trigger = object("T", vec3(2, 0, 0));
    sphere(trigger, 0.5f, true);
    box(object("Far", vec3(10, 0, 0)));
    auto names = [](const std::vector<Ref<Collider>>& list) {
        std::vector<std::string> out;
        for (auto& c : list) out.push_back(c->gameObject()->name());
        return out;
    };
    // The query sphere spans x 0 to 2, the box ends at 0.5 and the trigger sphere begins at 1.5,
    // so both overlap it. Comparing vectors also checks the order of the list.
    EXPECT_EQ(names(world.overlapSphere(vec3(1, 0, 0), 1.f)), (std::vector<std::string>{"A", "T"}));
    EXPECT_EQ(names(world.overlapSphere(vec3(1, 0, 0), 1.f, LayerMask::all(), QueryTriggers::Ignore)),
              (std::vector<std::string>{"A"}));
    // This sphere spans x 4 to 6, clear of T, which ends at 2.5, and of Far, which begins at 9.5.
    EXPECT_TRUE(world.overlapSphere(vec3(5, 0, 0), 1.f).empty());
}

TEST_F(RaycastTest, ChildColliderMovedWithinItsBodyIsFollowed) {
    GameObject* car = object("Car", vec3(0, 0, 5));
    body(car, true);
    GameObject* door = object("Door", vec3(0, 0, 5), &car->transform());
    box(door);
    steps(1);
    // Only the child moves, to x 3 in the world, while its body stays put. The car has no collider
    // of its own, so the ray along x = 0 must now find nothing.
    door->transform().setLocalPosition(vec3(3, 0, 0));
    steps(1);
    EXPECT_FALSE(world.raycast(vec3(0), kForward));
    ASSERT_TRUE(world.raycast(vec3(3, 0, 0), kForward));
    EXPECT_EQ(world.raycast(vec3(3, 0, 0), kForward)->bodyObject, car);
    // Re-parented away from the body: a static collider of its own.
    door->transform().setParent(nullptr);
    steps(1);
    ASSERT_TRUE(world.raycast(vec3(3, 0, 0), kForward));
    EXPECT_FALSE(world.raycast(vec3(3, 0, 0), kForward)->rigidbody);
}

}  // namespace
