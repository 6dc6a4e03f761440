// The shipped enemy templates load and are wired as the behaviours expect:
// the robot's circuit and brushes, the boy's agent and parameters, the
// rat's parts, and each watcher's eye, model and vision cone.

#include "enemies/Bot.h"
#include "enemies/Boy_Attack.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyVision.h"
#include "enemies/Rat.h"
#include "enemies/VisionCone.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/ShippedAssets.h"

using namespace engine;

namespace {

class EnemyTemplatesTest : public test::ShippedAssetsTest {
protected:
    EnemyTemplatesTest() {
        engine->addService<PhysicsWorld>(*engine);
        openShippedCatalogue();
    }
};

TEST_F(EnemyTemplatesTest, RobotDrivesItsCircuitWithSpinningBrushes) {
    GameObject* circuit = spawn("robot_vacuum");
    ASSERT_NE(circuit, nullptr);
    Bot* bot = circuit->getComponentInChildren<Bot>();
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->transforms.size(), 4u);
    EXPECT_EQ(bot->rot.size(), 2u);
    EXPECT_GT(bot->speed, 0);
    frames(30);
    EXPECT_NE(bot->transform()->position(), vec3(0));
}

TEST_F(EnemyTemplatesTest, BoyAndRatHaveTheirParts) {
    GameObject* boy = spawn("boy");
    ASSERT_NE(boy, nullptr);
    auto* attack = boy->getComponent<Boy_Attack>();
    ASSERT_NE(attack, nullptr);
    ASSERT_TRUE(attack->anim);
    EXPECT_TRUE(attack->anim->hasParameter("run"));
    EXPECT_TRUE(attack->anim->hasParameter("Attack"));
    EXPECT_TRUE(attack->agent);
    GameObject* rat = spawn("rat");
    ASSERT_NE(rat, nullptr);
    auto* r = rat->getComponent<Rat>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->rat && r->fx && r->ratVisible);
    EXPECT_FALSE(r->fx->activeSelf());
}

TEST_F(EnemyTemplatesTest, WatchersSeeThroughTheirConesAndBiteWithTheirModels) {
    for (const char* key : {"watcher_girl", "watcher_dog"}) {
        GameObject* w = spawn(key);
        ASSERT_NE(w, nullptr) << key;
        frames(2);
        auto* vision = w->getComponent<EnemyVision>();
        ASSERT_NE(vision, nullptr) << key;
        ASSERT_TRUE(vision->vision) << key;
        EXPECT_EQ(vision->vision->target.get(), vision);
        EXPECT_TRUE(vision->vision->render_far) << key;
        // No lower than the kitten's body centre (0.4 up), where its sight ray ends, so the ray clears the floor.
        EXPECT_GE(vision->GetEye().y, 0.4f - 1e-4f) << key;
        Transform* model = w->transform().child(1);
        ASSERT_NE(model, nullptr);
        auto* animator = model->gameObject()->getComponent<Animator>();
        ASSERT_NE(animator, nullptr) << key;
        EXPECT_TRUE(animator->hasParameter("attack")) << key;
        EXPECT_EQ(w->getComponent<Enemy>()->GetState(), EnemyState::Patrol);
    }
}

}  // namespace
