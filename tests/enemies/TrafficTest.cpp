// Traffic: the street cars' wheels and routes, the spawner's routes and
// start points, and the route cars' hit, roll-on and halt.

#include "enemies/CarMovement.h"
#include "enemies/CarPath.h"
#include "enemies/CarSpawner.h"
#include "enemies/NodeScript.h"
#include "enemies/car_way.h"
#include "engine/core/Random.h"
#include "player/KittenFixture.h"
#include "support/ShippedAssets.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {

// Checks wheel turning by plain arithmetic, the spawner by drawing with many random seeds, and the
// hit and halt of cars by letting a kitten enter their trigger volumes. SpawnerTest builds a
// spawner while it is inactive, switches it on once it is filled in, and afterwards gathers the
// cars from the active scene. CarTest moves the kitten with touch(), then lets time run and
// compares the health, the first node's Speed and the animator's speed with the values expected at
// that moment. The pointers those checks read are left in the fixture by routeCar().
TEST(CarWheels, ARadiusOfHalfAMetreAtFiveMetresASecondTurns573DegreesASecond) {
    CarMovement car;
    car.speed = 5;
    car.wheelRadius = 0.5f;
    // Distance over radius gives the angle in radians: 5 m / 0.5 m = 10 rad, which is 572.96
    // degrees. Half the time gives half the angle.
    EXPECT_NEAR(car.wheelAngle(1), 572.96f, 0.01f);
    EXPECT_NEAR(car.wheelAngle(0.5f), 286.48f, 0.01f);
    // A radius of zero would mean a division by zero, so the expected angle is exactly 0.
    car.wheelRadius = 0;
    EXPECT_EQ(car.wheelAngle(1), 0);
}

class SpawnerTest : public test::ShippedAssetsTest {
protected:
    // The catalogue must be open before spawner() runs, because the car template is loaded from
    // it.
    SpawnerTest() { openShippedCatalogue(); }

    // A spawner with n spawn points in a row, each with its two lanes.
    CarSpawner* spawner(int n, int count) {
        GameObject* go = make("Traffic");
        // Inactive while it is being filled in, so that the spawner becomes active with its
        // points, count and template in place.
        go->setActive(false);
        auto* s = go->addComponent<CarSpawner>();
        for (int i = 0; i < n; ++i) {
            GameObject* point = make("Spawn", &go->transform());
            point->transform().setPosition(vec3(10 * i, 0, 0));
            // The tests tell a route's travel direction by these two lane names, so they must stay
            // as they are.
            make("Lane0", &point->transform())->transform().setPosition(vec3(10 * i, 0, -2));
            make("Lane1", &point->transform())->transform().setPosition(vec3(10 * i, 0, 2));
            s->points.push_back(&point->transform());
        }
        s->spawnCount = count;
        s->cars.push_back(engine::TemplateRef(catalogue->loadNow<ObjectTemplate>("street_car_red")));
        go->setActive(true);
        return s;
    }
    std::vector<CarMovement*> cars() {
        std::vector<CarMovement*> found;
        engine->activeScene().forEachObject([&](GameObject& go) {
            // A destroyed car can still be in the scene until a frame has run, so cars with a
            // pending destruction are left out.
            if (auto* c = go.getComponent<CarMovement>(); c && !go.destroyPending()) found.push_back(c);
        });
        return found;
    }
};

TEST_F(SpawnerTest, OneSpawnPointMakesAtMostOneCarAndItsRouteHasAtMostTwoEntries) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine->random().setSeed(seed);
        CarSpawner* s = spawner(1, 4);
        const auto route = s->drawRoute(0);
        EXPECT_LE(route.size(), 2u);
        s->Spawn();
        s->Spawn();
        // With a spawnCount of 4 and two calls, the single point still yields one car at most. No
        // car at all is also accepted, as the draw is random.
        EXPECT_LE(cars().size(), 1u) << "seed " << seed;
        for (CarMovement* c : cars()) {
            // Making a car uses up its spawn point, so a later call has nothing left to start
            // from.
            EXPECT_TRUE(s->points.empty());
            engine->destroy(c->gameObject());
        }
        engine->destroy(s->gameObject());
        // cars() searches the whole scene, so the destroyed objects must be gone before the next
        // seed is tried.
        frames(1);
    }
}

TEST_F(SpawnerTest, CarsOfOneCallNeverShareAStartPoint) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine->random().setSeed(seed);
        CarSpawner* s = spawner(12, 6);
        s->Spawn();
        std::set<Transform*> starts;
        for (CarMovement* c : cars()) {
            ASSERT_FALSE(c->waypoints.empty());
            const int d = c->waypoints[0]->gameObject()->name() == "Lane0" ? 0 : 1;
            // One travel direction for the whole route.
            for (const auto& w : c->waypoints) EXPECT_EQ(w->gameObject()->name(), d == 0 ? "Lane0" : "Lane1");
            // The parent of the first waypoint is the spawn point itself, so two cars that start
            // on different lanes of one point count as sharing it. insert() reports false for a
            // point already in the set.
            EXPECT_TRUE(starts.insert(c->waypoints[0]->parent()).second) << "seed " << seed;
            // No frame has run since Spawn(), so the car has to stand exactly on its first
            // waypoint.
            EXPECT_EQ(c->transform()->position(), c->waypoints[0]->position());
        }
        for (CarMovement* c : cars()) engine->destroy(c->gameObject());
        engine->destroy(s->gameObject());
        frames(1);
    }
}

TEST_F(SpawnerTest, ASpawnCountOfZeroMakesNoCar) {
    spawner(5, 0)->Spawn();
    EXPECT_TRUE(cars().empty());
}

class CarTest : public test::KittenTest {
protected:
    // A route car with a trigger volume at position; with a path when path is set.
    car_way* routeCar(vec3 position, bool withPath, bool withAnimator) {
        GameObject* go = object("RouteCar", position);
        go->setActive(false);
        go->addComponent<Rigidbody>()->isKinematic = true;
        auto* box = go->addComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = vec3(1);
        auto* way = go->addComponent<car_way>();
        if (withPath) {
            GameObject* node = make("Node0");
            first = node->addComponent<NodeScript>();
            first->Speed = 8;
            path = go->addComponent<CarPath>();
            path->Repeat = false;
            path->NodesProperties.push_back({node, 8});
            way->Car = path;
        }
        if (withAnimator) {
            anim = go->addComponent<Animator>();
            // A speed other than 1 shows that the halt gives back the speed it found and not just
            // a plain 1.
            anim->speed = 1.5f;
            way->Animator = anim;
        }
        go->setActive(true);
        return way;
    }
    // The kitten walks into the car's volume and out again.
    void touch(Controller* k, vec3 at) {
        // The kitten is set into the volume and then 10 units away, with two steps after each
        // move, so that a later touch() counts as a new contact.
        k->transform()->setPosition(at);
        steps(2);
        k->transform()->setPosition(at + vec3(0, 0, 10));
        steps(2);
    }

    // routeCar() sets these only for the parts it was asked to add. A test that reads first or
    // anim must therefore have asked for the path or the animator.
    NodeScript* first = nullptr;
    CarPath* path = nullptr;
    Animator* anim = nullptr;
};

TEST_F(CarTest, TwoContactsWithin2Point7SecondsCostTwoPointsAndHaltTheCarOnce) {
    Controller* k = kitten(vec3(0, 0, 10));
    car_way* way = routeCar(vec3(0), true, false);
    steps(1);
    const int before = health->hp;
    touch(k, vec3(0));
    EXPECT_EQ(health->hp, before - 1);
    // Rolling on for 0.7 s: the first node's speed is untouched.
    run(0.5);
    EXPECT_FLOAT_EQ(first->Speed, 8);
    // About 0.9 s after the contact the roll-on of 0.7 s is over and the car stands.
    run(0.4);
    EXPECT_FLOAT_EQ(first->Speed, 0);
    // This contact falls inside the halt: it costs a point but must not start a halt of its own.
    // Such a halt would still hold the car at the next check, some 2.8 s after the first contact.
    touch(k, vec3(0));
    EXPECT_EQ(health->hp, before - 2);
    EXPECT_TRUE(way->halting());
    // 0.7 s after the first contact plus 2 s: driving on at the speed it had.
    run(1.9);
    EXPECT_FLOAT_EQ(first->Speed, 8);
    EXPECT_FALSE(way->halting());
    // A second halt that had taken 0 as the speed to give back would leave the car standing here.
    run(2);
    EXPECT_FLOAT_EQ(first->Speed, 8);
}

TEST_F(CarTest, ACarWithAPathAndAnAnimationHaltsThePathFirstAndTheAnimationAfter) {
    Controller* k = kitten(vec3(0, 0, 10));
    routeCar(vec3(0), true, true);
    steps(1);
    touch(k, vec3(0));
    // The path halts from 0.7 s to 2.7 s and the animation for the 2 s after that. The samples at
    // about 1, 3 and 5 s fall inside the first halt, inside the second, and after both.
    run(1.0);
    EXPECT_FLOAT_EQ(first->Speed, 0);
    EXPECT_FLOAT_EQ(anim->speed, 1.5f);
    run(2.0);
    EXPECT_FLOAT_EQ(first->Speed, 8);
    EXPECT_FLOAT_EQ(anim->speed, 0);
    run(2.0);
    EXPECT_FLOAT_EQ(anim->speed, 1.5f);
}

TEST_F(CarTest, ACarSwitchedOffDuringItsHaltGetsItsSpeedBack) {
    Controller* k = kitten(vec3(0, 0, 10));
    car_way* way = routeCar(vec3(0), true, false);
    steps(1);
    touch(k, vec3(0));
    run(1.0);
    ASSERT_FLOAT_EQ(first->Speed, 0);
    // The halt would have lasted until 2.7 s. The speed must come back in the call itself, as no
    // frame runs before the check.
    way->gameObject()->setActive(false);
    EXPECT_FLOAT_EQ(first->Speed, 8);
}

TEST_F(CarTest, AStreetCarStunsTheKittenAndTakesAPoint) {
    Controller* k = kitten(vec3(0, 0, 10));
    GameObject* go = object("StreetCar", vec3(0));
    go->addComponent<Rigidbody>()->isKinematic = true;
    auto* box = go->addComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = vec3(1);
    go->addComponent<CarMovement>();
    steps(1);
    // This car has no NavMeshAgent, which it reports as an error, yet the hit below works all the
    // same.
    EXPECT_TRUE(logs->contains(LogLevel::Error, "Навигатор отсутствует! Пожалуйста, добавьте компонент NavMeshAgent."));
    const int before = health->hp;
    touch(k, vec3(0));
    EXPECT_EQ(health->hp, before - 1);
    EXPECT_TRUE(k->moveStan);
    // Stunned: a second contact does nothing.
    touch(k, vec3(0));
    EXPECT_EQ(health->hp, before - 1);
}

}  // namespace
