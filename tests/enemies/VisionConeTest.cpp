// The vision cone's fan: rays cut short by walls, a near and a far part,
// refreshed at its rate, made from the watcher's template and hidden when
// the watcher dies.

#include "EnemyFixture.h"
#include "enemies/VisionCone.h"
#include "state/PlayOptions.h"

#include <algorithm>

namespace test {
namespace {

using engine::vec3;

class VisionConeTest : public EnemyTest {
protected:
    VisionCone* cone(EnemyVision* vision) {
        engine::GameObject* go = make("Cone", vision->transform());
        go->transform().setLocalPosition(vec3(0, 1, 0));
        auto* c = go->addComponent<VisionCone>();
        c->target = vision;
        c->vision_angle = vision->vision_angle;
        c->vision_range = vision->vision_range;
        c->vision_near_range = vision->vision_near_range;
        vision->vision = c;
        return c;
    }
};

TEST_F(VisionConeTest, RaysStopAtWallsAndTheFanHasTwoParts) {
    EnemyVision* vision = watcher(vec3(0));
    wall(vec3(0, 1, 6), vec3(20, 3, 0.2f));
    VisionCone* c = cone(vision);
    frames(1);
    const auto& reach = c->RayDistances();
    ASSERT_EQ(reach.size(), 31u);  // one ray per degree of 30, and the far edge
    EXPECT_NEAR(reach[15], 5.9f, 0.01f) << "the middle ray meets the wall";
    EXPECT_LT(reach.front(), 6.2f);
    ASSERT_TRUE(c->mesh);
    EXPECT_EQ(c->mesh->vertexCount(), 90u) << "three vertices of its own per triangle, for sharp stripes";
    EXPECT_EQ(c->mesh->triangleCount(), 30u);
    ASSERT_TRUE(c->render_far);
    auto farMesh = c->render_far->sharedMesh();
    ASSERT_TRUE(farMesh);
    EXPECT_EQ(farMesh->triangleCount(), 120u) << "a band quad and an edge quad per segment";
    // The fan lies on the floor, a little above the watcher's feet.
    for (vec3 p : c->mesh->positions()) EXPECT_NEAR(c->transform()->transformPoint(p).y, 0.02f, 1e-4f);
    // The near part ends at the near range; the far part at the wall.
    const vec3 nearTip = c->transform()->transformPoint(c->mesh->positions()[15 * 3 + 1]);
    EXPECT_NEAR(nearTip.z, 5, 1e-3f);
    const vec3 farTip = c->render_far->transform()->transformPoint(farMesh->positions()[15 * 8 + 5]);
    EXPECT_NEAR(farTip.z, 5.9f, 0.01f);
}

TEST_F(VisionConeTest, RefreshesAtItsRateAndFollowsTheWatcher) {
    EnemyVision* vision = watcher(vec3(0));
    VisionCone* c = cone(vision);
    c->refresh_rate = 0.5f;
    frames(1);
    EXPECT_FLOAT_EQ(c->RayDistances()[15], 10);
    wall(vec3(0, 1, 4), vec3(20, 3, 0.2f));
    run(0.3);
    EXPECT_FLOAT_EQ(c->RayDistances()[15], 10) << "not yet refreshed";
    const uint64_t version = c->mesh->version();
    run(0.3);
    EXPECT_NEAR(c->RayDistances()[15], 3.9f, 0.01f);
    EXPECT_GT(c->mesh->version(), version);
    // Turned away from the wall, the cone reaches its full range again.
    vision->transform()->setEulerAngles(vec3(0, 180, 0));
    vision->enemy->paused = true;
    run(0.6);
    EXPECT_FLOAT_EQ(c->RayDistances()[15], 10);
}

TEST_F(VisionConeTest, OneLevelDrawsTheWholeFanInOnePart) {
    EnemyVision* vision = watcher(vec3(0));
    VisionCone* c = cone(vision);
    c->show_two_levels = false;
    c->precision = 0.1f;
    frames(1);
    EXPECT_EQ(c->RayDistances().size(), 4u);
    EXPECT_FALSE(c->render_far);
    const vec3 tip = c->transform()->transformPoint(c->mesh->positions()[2]);
    EXPECT_GT(glm::length(vec3(tip.x, 0, tip.z)), 9.99f);
}

TEST_F(VisionConeTest, EveryPaletteColoursTheConeAndKeepsItsStripesAndDottedEdge) {
    EnemyVision* vision = watcher(vec3(0));
    VisionCone* c = cone(vision);
    frames(1);
    std::vector<engine::Color> seen;
    for (int p = 0; p < PlayOptions::kPalettes; ++p) {
        PlayOptions::conePalette = p;
        frames(1);
        EXPECT_EQ(c->palette, p);
        EXPECT_NE(c->near_color, c->far_color) << "palette " << p;
        seen.push_back(c->near_color);
        // 30 segments in stripes of two: 8 bright stripes near, 8 dots on the far edge.
        EXPECT_EQ(c->stripes, 8) << "palette " << p;
        EXPECT_EQ(c->dots, 8) << "palette " << p;
        const auto& colours = c->mesh->colors();
        EXPECT_GT(colours[0].a, colours[2 * 3].a) << "a bright stripe, then a faint one";
        const auto& far = c->render_far->sharedMesh()->colors();
        EXPECT_EQ(far[4].a, 1.0f) << "a dot on the edge";
        EXPECT_EQ(far[2 * 8 + 4].a, 0.0f) << "a gap between dots";
        auto* material = c->render->material().get();
        ASSERT_TRUE(material);
        EXPECT_EQ(material->color.r, c->near_color.r) << "the near part is drawn in the palette's colour";
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_NE(seen[1], seen[2]);
    PlayOptions::conePalette = 0;
}

TEST_F(VisionConeTest, TheWatchersDeathHidesIt) {
    EnemyVision* vision = watcher(vec3(0));
    VisionCone* c = cone(vision);
    frames(1);
    vision->enemy->onDeath.invoke();
    EXPECT_FALSE(c->gameObject()->activeSelf());
}

}  // namespace
}  // namespace test
