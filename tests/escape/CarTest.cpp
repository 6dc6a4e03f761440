// The street's cars: the pull that keeps a slow car on its spot, the
// swerve out of the middle lane, and the earlier car's one swerve.

#include "EscapeFixture.h"
#include "escape/CarMoverOld.h"

using namespace engine;

namespace {

// Puts cars and obstacles into a small physics scene, runs it, and checks where a car ends up and
// which side it picks. carAt builds a car in code and takes the mover type as a parameter, so the
// current and the earlier mover get the same trigger box. An obstacle has to be placed before the
// steps in which the car should notice it, and obstacleAt syncs the physics world for that.
class CarTest : public test::EscapeTest {
protected:
    template <class Mover>
    Mover* carAt(vec3 at, float speed) {
        GameObject* go = make("Car");
        go->transform().setPosition(at);
        auto* box = go->addComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = vec3(2, 2, 4);
        box->center = vec3(0, 1, 0);
        auto* m = go->addComponent<Mover>();
        m->speed = speed;
        return m;
    }
    void obstacleAt(vec3 at) {
        obstacle("Barrier")->instantiate(engine->activeScene(), at, quat(1, 0, 0, 0));
        world.syncTransforms();
    }
};

// Speed 8 closes 3 m a second, so two seconds bring it from 50 to 44. Speed 4 is below the pull
// and must stay at 50, not drift backwards.
TEST_F(CarTest, ASlowCarStandsAndAFastOneApproachesAtTheDifference) {
    CarMover* slow = carAt<CarMover>(vec3(-5, 0, 50), 4);
    CarMover* fast = carAt<CarMover>(vec3(5, 0, 50), 8);
    run(2);
    EXPECT_NEAR(slow->transform()->position().z, 50, 1e-3);
    EXPECT_NEAR(fast->transform()->position().z, 50 - 3 * 2, 0.1f);
    EXPECT_NEAR(fast->transform()->forward().z, -1, 1e-4) << "it faces the runner";
}

TEST_F(CarTest, TheMiddleLaneSwervesLeftOrRightAndX4DoesNot) {
    int right = 0, left = 0;
    // Fixed seeds make the random side repeatable, and twelve of them have to produce both sides
    // at least once. The 100 m between rounds keeps a car away from obstacles left by earlier
    // seeds.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        engine->random().setSeed(seed);
        const float z = 100.0f * float(seed);
        CarMover* car = carAt<CarMover>(vec3(0, 0, z), 0);
        obstacleAt(vec3(0, 0, z - 4));
        steps(1);
        ASSERT_TRUE(car->isChangingLane) << "seed " << seed;
        EXPECT_EQ(std::fabs(car->targetPosition.x), 5);
        (car->targetPosition.x > 0 ? right : left) += 1;
    }
    EXPECT_GT(right, 0);
    EXPECT_GT(left, 0);
    CarMover* side = carAt<CarMover>(vec3(4, 0, 300), 0);
    obstacleAt(vec3(4, 0, 297));
    steps(2);
    EXPECT_FALSE(side->isChangingLane) << "x = 4 is no lane of the swerve";
}

TEST_F(CarTest, ASwervingCarTiltsAndEndsItsChange) {
    CarMover* car = carAt<CarMover>(vec3(0, 0, 20), 0);
    GameObject* body = make("Body", car->transform());
    car->body = &body->transform();
    // Taken from the pool again, as the pool hands it out: the identity rotation, then active.
    car->gameObject()->setActive(false);
    car->transform()->setRotation(quat(1, 0, 0, 0));
    car->gameObject()->setActive(true);
    obstacleAt(vec3(0, 0, 16));
    steps(1);
    ASSERT_TRUE(car->isChangingLane);
    steps(10);
    // In mid-change the body must be visibly off targetRotation.
    EXPECT_GT(angleBetween(body->transform().rotation(), car->targetRotation), 1);
    run(3);
    EXPECT_FALSE(car->isChangingLane);
    EXPECT_NEAR(std::fabs(car->transform()->position().x), 5, 0.01f);
}

TEST_F(CarTest, TheEarlierCarSwervesOnceToTheRightFromTheMiddle) {
    CarMoverOld* car = carAt<CarMoverOld>(vec3(0, 0, 20), 0);
    obstacleAt(vec3(0, 0, 16));
    steps(1);
    EXPECT_TRUE(car->avoiding);
    EXPECT_FLOAT_EQ(car->targetPosition.x, 5);
    run(2);
    EXPECT_FALSE(car->isChangingLane);
    EXPECT_NEAR(car->transform()->position().x, 5, 0.05f);
    // x = 5 is where the first swerve ended, so this obstacle is straight ahead again.
    obstacleAt(vec3(5, 0, 17));
    steps(2);
    EXPECT_FALSE(car->isChangingLane) << "one swerve per trip";
}

TEST_F(CarTest, ACarHandedOutAgainFacesTheRunnerAtItsNewSpot) {
    CarMover* car = carAt<CarMover>(vec3(0, 0, 50), 8);
    run(1);
    GameObject& go = *car->gameObject();
    go.setActive(false);
    // Moved while inactive, so the car wakes at its new spot; 3 m in the next second gives 397.
    go.transform().setPositionAndRotation(vec3(-5, 0, 400), quat(1, 0, 0, 0));
    go.setActive(true);
    run(1);
    EXPECT_NEAR(go.transform().position().z, 397, 0.1f);
    EXPECT_NEAR(go.transform().position().x, -5, 1e-3);
}

}  // namespace
