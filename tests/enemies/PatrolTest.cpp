// Patrol paths and the watcher's own movement: the order points are
// visited in for each patrol kind, the path built at creation, waiting at
// points, facing in turn, and the movement wanted in each physics step.

#include "EnemyFixture.h"

namespace test {
namespace {

using engine::vec3;

class PatrolTest : public EnemyTest {
protected:
    // A watcher whose path is already built from points A (its start), B, C.
    Enemy* walker(EnemyPatrolType type, int points) {
        engine::GameObject* go = object("Walker", vec3(0));
        go->setActive(false);
        auto* e = go->addComponent<Enemy>();
        e->type = type;
        for (int i = 1; i < points; ++i) e->patrol_path.emplace_back(object("Point", vec3(0, 0, 4.0f * float(i))));
        go->setActive(true);
        return e;
    }
};

TEST_F(PatrolTest, PointsAreVisitedInTheOrderOfThePatrolKind) {
    struct Case {
        EnemyPatrolType type;
        int points;
        std::vector<int> visits;  // current_path after each GoToNextPath, from the first target
    };
    const Case cases[] = {
        {EnemyPatrolType::Rewind, 3, {2, 1, 0, 1, 2, 1, 0}},
        {EnemyPatrolType::Loop, 3, {2, 0, 1, 2, 0}},
        {EnemyPatrolType::Rewind, 2, {0, 1, 0, 1}},
        {EnemyPatrolType::Loop, 1, {0, 0}},
        {EnemyPatrolType::FacingOnly, 3, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        Enemy* e = walker(c.type, c.points);
        const size_t expectedPoints = c.type == EnemyPatrolType::FacingOnly ? size_t(c.points - 1) : size_t(c.points);
        ASSERT_EQ(e->path_list.size(), expectedPoints);
        EXPECT_EQ(e->current_path, expectedPoints >= 2 ? 1 : 0);
        std::vector<int> seenOrder;
        for (size_t i = 0; i < c.visits.size(); ++i) {
            e->GoToNextPath();
            seenOrder.push_back(e->current_path);
        }
        EXPECT_EQ(seenOrder, c.visits) << "kind " << int(c.type) << " with " << c.points << " points";
    }
}

TEST_F(PatrolTest, RewindTurnsBackAtOnce) {
    Enemy* e = walker(EnemyPatrolType::Rewind, 3);
    e->RewindPath();
    EXPECT_EQ(e->current_path, 0);
    EXPECT_TRUE(e->path_rewind);
    e->GoToNextPath();
    EXPECT_EQ(e->current_path, 1);
}

TEST_F(PatrolTest, WaitsAtAPointThenAimsAtTheNext) {
    Enemy* e = walker(EnemyPatrolType::Rewind, 3);
    frames(1);
    EXPECT_EQ(e->move_target, vec3(0, 0, 4));
    EXPECT_TRUE(e->using_navagent);
    e->transform()->setPosition(vec3(0.05f, 0, 4));
    frames(1);
    EXPECT_TRUE(e->waiting);
    run(0.9);
    EXPECT_EQ(e->current_path, 1);
    run(0.2);
    EXPECT_FALSE(e->waiting);
    EXPECT_EQ(e->current_path, 2);
    frames(1);
    EXPECT_EQ(e->move_target, vec3(0, 0, 8));
}

TEST_F(PatrolTest, FacingOnlyTurnsToEachPointInTurn) {
    Enemy* e = walker(EnemyPatrolType::FacingOnly, 3);
    e->patrol_path.clear();
    e->path_list = {vec3(5, 0, 0), vec3(-5, 0, 0)};
    e->current_path = 0;
    e->path_rewind = true;  // as if it had come back to the first point
    // 90 degrees at 120 degrees per second.
    run(0.7);
    EXPECT_GT(glm::dot(e->transform()->forward(), vec3(1, 0, 0)), 0.99f);
    EXPECT_TRUE(e->waiting);
    run(1.1);
    EXPECT_EQ(e->current_path, 1);
    run(1.6);
    EXPECT_GT(glm::dot(e->transform()->forward(), vec3(-1, 0, 0)), 0.99f);
}

TEST_F(PatrolTest, MovementWantedIsCappedNearTheTargetAndStopsAtWalls) {
    floor();
    Enemy* e = walker(EnemyPatrolType::Rewind, 1);
    steps(1);
    e->move_target = vec3(0, 0, 0.5f);
    e->fixedUpdate();
    EXPECT_EQ(e->move_vect, vec3(0, 0, 0.5f * 2));
    e->move_target = vec3(0, 0, 10);
    e->fixedUpdate();
    EXPECT_EQ(e->move_vect, vec3(0, 0, 2));
    wall(vec3(0, 1, 0.8f), vec3(2, 2, 0.2f));
    steps(1);
    e->move_target = vec3(0, 0, 10);
    e->fixedUpdate();
    EXPECT_EQ(e->move_vect, vec3(0)) << "a wall just ahead";
    EXPECT_TRUE(e->CheckFronted(vec3(0, 0, 1)));
    EXPECT_FALSE(e->CheckFronted(vec3(0, 0, -1)));
}

}  // namespace
}  // namespace test
