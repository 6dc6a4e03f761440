// The camera's fade: what stands between the camera and the kitten turns
// see-through and comes back; the kitten's own meshes, what it stands in
// and what it only brushes past never fade.

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "player/CameraFollow.h"
#include "player/SightFade.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(SightFadeBox, MeetsWhatTheCapsuleTouches) {
    struct Case {
        const char* what;
        vec3 a, b;
        float radius;
        bool meets;
    };
    const vec3 lo(-1, 0, -1), hi(1, 2, 1);
    const Case cases[] = {
        {"straight through", {0, 1, -5}, {0, 1, 5}, 0, true},
        {"passing beside", {3, 1, -5}, {3, 1, 5}, 0, false},
        {"beside, within the radius", {1.2f, 1, -5}, {1.2f, 1, 5}, 0.3f, true},
        {"stopping short", {0, 1, -5}, {0, 1, -1.5f}, 0.3f, false},
        {"along an axis, outside", {0, 3, -5}, {0, 3, 5}, 0.5f, false},
        {"from above, down into it", {0, 7, -6}, {0, 0.5f, 0}, 0, true},
        {"starting inside", {0, 1, 0}, {0, 9, 9}, 0, true},
    };
    for (const Case& c : cases) EXPECT_EQ(SightFade::segmentMeetsBox(c.a, c.b, c.radius, lo, hi), c.meets) << c.what;
}

class SightFadeTest : public test::EngineTest {
protected:
    void SetUp() override {
        engine->addService<RenderWorld>();
        GameObject* kitten = make("Kitten");
        kitten->transform().setPosition({0, 0, 0});
        kittenMesh = box("Body", {0, 0.4f, 0}, {0.5f, 0.5f, 0.8f}, &kitten->transform());
        floorMesh = box("Floor", {0, -0.5f, 0}, {20, 1.2f, 20});
        // A volume the kitten stands inside (a room's glow, a zone's marker).
        volume = box("Volume", {0, 1, 0}, {3, 3, 3});
        // A wall behind the kitten, between it and the camera 6 units behind and 7 up.
        wall = box("Wall", {0, 1, -2}, {6, 2, 0.2f});
        // A pillar off to the side, out of the line of sight.
        pillar = box("Pillar", {4, 1, -2}, {0.4f, 2, 0.4f});
        GameObject* camera = make("Camera");
        follow = camera->addComponent<CameraFollow>();
        follow->target = &kitten->transform();
        follow->sharpness = 0;
    }
    MeshRenderer* box(const char* name, vec3 at, vec3 size, Transform* parent = nullptr) {
        GameObject* go = make(name, parent);
        go->transform().setLocalPosition(at);
        go->transform().setLocalScale(size);
        return go->addComponent<MeshRenderer>();
    }

    MeshRenderer *kittenMesh = nullptr, *floorMesh = nullptr, *volume = nullptr, *wall = nullptr, *pillar = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(SightFadeTest, AWallInTheWayFadesAndComesBackOnceClear) {
    frames(1);
    EXPECT_LT(wall->fade, 1.0f) << "it starts fading in the first frame it is in the way";
    EXPECT_GT(wall->fade, follow->fadeOpacity) << "and eases, not at once";
    frames(30);  // half a second, past the fade's 0.25 s
    EXPECT_FLOAT_EQ(wall->fade, follow->fadeOpacity);
    EXPECT_FLOAT_EQ(kittenMesh->fade, 1) << "the kitten's own mesh";
    EXPECT_FLOAT_EQ(floorMesh->fade, 1) << "the floor under the kitten";
    EXPECT_FLOAT_EQ(volume->fade, 1) << "a volume the kitten stands inside";
    EXPECT_FLOAT_EQ(pillar->fade, 1) << "what is not in the way";

    wall->transform()->setPosition({0, 1, 6});  // now in front of the kitten, away from the camera
    frames(1);
    EXPECT_GT(wall->fade, follow->fadeOpacity);
    EXPECT_LT(wall->fade, 1.0f);
    frames(30);
    EXPECT_FLOAT_EQ(wall->fade, 1);
}

TEST_F(SightFadeTest, LeavesAloneAnOpacitySetByOthersAndClearsWhenSwitchedOff) {
    pillar->fade = 0.5f;
    frames(30);
    EXPECT_FLOAT_EQ(pillar->fade, 0.5f) << "it never faded the pillar, so it does not bring it back";
    EXPECT_FLOAT_EQ(wall->fade, follow->fadeOpacity);
    follow->fadeBlockers = false;
    frames(1);
    EXPECT_FLOAT_EQ(wall->fade, 1) << "switched off, what it faded is solid at once";
    EXPECT_FLOAT_EQ(pillar->fade, 0.5f);
}

TEST_F(SightFadeTest, AMeshItFadedThatGoesAwayIsForgotten) {
    frames(30);
    ASSERT_FLOAT_EQ(wall->fade, follow->fadeOpacity);
    engine->destroy(wall->gameObject());
    frames(2);
    follow->gameObject()->setActive(false);  // clears what it faded: nothing left to touch
    SUCCEED();
}

}  // namespace
