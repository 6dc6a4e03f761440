// Taps: the UI first, then the 2D colliders through the main camera, the
// nearest object hit getting onTap.

#include "UiTestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/CircleCollider2D.h"

namespace {

using engine::vec2;
using engine::vec3;

// Checks that a press and release becomes a tap on the UI element under the pointer, or else on
// the nearest 2D collider there. This fixture gives the UI system a hand-made camera of two
// functions, so tests place boxes in world units and tap in pixels without a render world. The
// later fixtures leave that camera out, to try a real main camera, no camera, and no UI system.
// Input helpers only queue events, so tap counters are read after the frames that consume them.
class TapTest : public test::UiTest {
protected:
    TapTest() {
        // Looking along +Z at the XY plane: one world unit is 100 pixels.
        engine::UiCamera camera;
        // Pixel (200, 200) becomes a ray from (2, 2, -10) straight along +Z. Rays are parallel, so
        // x and y pick what is hit and z alone decides which object is nearer.
        camera.screenRay = [](vec2 p, vec3& origin, vec3& direction) {
            origin = {p.x / 100, p.y / 100, -10};
            direction = {0, 0, 1};
            return true;
        };
        // Must stay the inverse of screenRay in x and y: world (2, 2) goes back to pixel (200,
        // 200). z is dropped, as the view has no perspective.
        camera.worldToScreen = [](vec3 w, vec2& p) {
            p = vec2(w) * 100.0f;
            return true;
        };
        ui->setCamera(camera);
    }
    // An object at a world position with a box collider and a tap counter.
    test::TapCounter* box(const char* name, vec3 at, vec2 size = {1, 1}) {
        engine::GameObject* go = make(name);
        go->transform().setPosition(at);
        go->addComponent<engine::BoxCollider2D>()->size = size;
        return go->addComponent<test::TapCounter>();
    }
    void touchTap(int id, vec2 p) {
        touchDown(id, p);
        frame();
        touchUp(id, p);
        frame();
    }
};

TEST_F(TapTest, ATapOnNoUiReachesTheColliderUnderIt) {
    test::TapCounter* gift = box("Gift", {2, 2, 0});
    clickAt({200, 200});
    EXPECT_EQ(gift->taps, 1);
    // World (2.4, 1.6): near a corner of the box, which spans 1.5 to 2.5 on both axes, and by
    // finger instead of mouse.
    touchTap(5, {240, 160});
    EXPECT_EQ(gift->taps, 2);
    clickAt({300, 200});  // outside the unit box centred at 200 px
    EXPECT_EQ(gift->taps, 2);
}

TEST_F(TapTest, TheUiIsHitFirst) {
    test::TapCounter* gift = box("Gift", {2, 2, 0});
    // Spans pixel rows 150 to 250 over the full width, so it hides the whole of the gift's box.
    engine::GameObject* bar = panel("Bar", {0, 150, 800, 100});
    auto* barTaps = bar->addComponent<test::TapCounter>();
    clickAt({200, 200});
    EXPECT_EQ(gift->taps, 0);
    EXPECT_EQ(barTaps->taps, 1);
    EXPECT_EQ(ui->pointerAt({200, 200}).ui, bar);
    EXPECT_EQ(ui->pointerAt({200, 200}).world, nullptr);
    // A UI picture that takes no pointers lets the tap through.
    bar->getComponent<engine::UiImage>()->raycastTarget = false;
    clickAt({200, 200});
    EXPECT_EQ(gift->taps, 1);
    EXPECT_EQ(barTaps->taps, 1);
}

TEST_F(TapTest, TheNearestObjectGetsTheTap) {
    test::TapCounter* far = box("Far", {2, 2, 5});
    test::TapCounter* near = box("Near", {2, 2, 1});
    // Ten units behind the ray's origin, while the near box is 11 in front: a comparison of plain
    // distances that ignored direction would pick this one.
    test::TapCounter* behind = box("BehindCamera", {2, 2, -20});
    clickAt({200, 200});
    EXPECT_EQ(near->taps, 1);
    EXPECT_EQ(far->taps, 0);
    EXPECT_EQ(behind->taps, 0);
    near->gameObject()->setActive(false);
    clickAt({200, 200});
    EXPECT_EQ(far->taps, 1);
    // Only the collider goes off. The object and its counter stay active, so the unchanged count
    // shows that the hit depends on the collider.
    far->gameObject()->getComponent<engine::BoxCollider2D>()->setEnabled(false);
    clickAt({200, 200});
    EXPECT_EQ(far->taps, 1);
}

struct ShapeCase {
    const char* name;
    vec2 tap;   // pixels
    bool hits;
};

class Shapes : public TapTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(Shapes, TapsHitTheShapeScaledAndMovedWithItsObject) {
    // A circle of radius 0.5 scaled by 2 and moved by offset (0.5, 0): centre
    // (4.5, 3) world, radius 1; a box 1 x 0.5 scaled 2 at (1, 1): 2 x 1.
    engine::GameObject* disc = make("Disc");
    disc->transform().setPosition({4, 3, 0});
    disc->transform().setLocalScale({2, 2, 1});
    auto* circle = disc->addComponent<engine::CircleCollider2D>();
    // The offset is in local units, so the scale of 2 makes it 0.5 in the world. The radius is
    // left at its default, on which the cases below depend.
    circle->offset = {0.25f, 0};
    auto* discTaps = disc->addComponent<test::TapCounter>();
    engine::GameObject* slab = make("Slab");
    slab->transform().setPosition({1, 1, 0});
    slab->transform().setLocalScale({2, 2, 1});
    slab->addComponent<engine::BoxCollider2D>()->size = {1, 0.5f};
    auto* slabTaps = slab->addComponent<test::TapCounter>();
    clickAt(GetParam().tap);
    // The shapes do not overlap: the slab ends at pixel 200 and the disc starts at 350. A hit
    // therefore adds exactly one to the sum.
    EXPECT_EQ(discTaps->taps + slabTaps->taps, GetParam().hits ? 1 : 0);
}

// The disc's bounding corner is 80 pixels off centre both ways, about 113 away and so outside the
// radius of 100. Pixel 345 is 105 from the moved centre but only 55 from the object's own
// position, so it would hit if the offset were ignored.
INSTANTIATE_TEST_SUITE_P(Cases, Shapes,
                         ::testing::Values(ShapeCase{"DiscCentre", {450, 300}, true},
                                           ShapeCase{"DiscEdge", {450, 399}, true},
                                           ShapeCase{"DiscBoundingCorner", {530, 380}, false},
                                           ShapeCase{"DiscUnmovedCentreSide", {345, 300}, false},
                                           ShapeCase{"SlabCorner", {199, 149}, true},
                                           ShapeCase{"SlabAbove", {100, 160}, false},
                                           ShapeCase{"SlabBeside", {210, 100}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TapTest, ADragIsNoTap) {
    test::TapCounter* gift = box("Gift", {2, 2, 0});
    touchDown(1, {200, 200});
    frame();
    // Moves 40 pixels, still over the box, and then returns to the start. Press and release agree,
    // so only the travel in between can rule out the tap.
    touchMove(1, {200, 240});
    frame();
    touchUp(1, {200, 200});
    frame();
    EXPECT_EQ(gift->taps, 0);
}

TEST_F(TapTest, TheScenarioRunnerTapsAnObjectThroughItsCollider) {
    test::TapCounter* gift = box("Gift", {2, 2, 0});
    // An empty string means the tap was accepted, otherwise the text gives the reason. The frame
    // after it lets the tap arrive.
    EXPECT_EQ(ui->tap(*gift->gameObject()), "");
    frame();
    EXPECT_EQ(gift->taps, 1);
    panel("Cover", {0, 0, 800, 600});
    EXPECT_EQ(ui->tap(*gift->gameObject()), "\"Gift\" is covered by the UI element \"Canvas/Cover\"");
    engine::GameObject* plain = make("Plain");
    EXPECT_EQ(ui->tap(*plain), "\"Plain\" has no enabled 2D collider");
}

class TapWithoutCamera : public test::UiTest {};

TEST_F(TapWithoutCamera, TapsReachNoColliderAndSayWhyOnce) {
    engine::GameObject* go = make("Gift");
    go->addComponent<engine::BoxCollider2D>();
    auto* taps = go->addComponent<test::TapCounter>();
    clickAt({0, 0});
    clickAt({0, 0});
    EXPECT_EQ(taps->taps, 0);
    // Counts every warning logged, so two failed clicks must share one and nothing else may warn.
    EXPECT_EQ(logs->count(engine::LogLevel::Warning), 1u);
    // The scenario runner's tap goes straight to the object instead.
    EXPECT_EQ(ui->tap(*go), "");
    frame();
    EXPECT_EQ(taps->taps, 1);
}

TEST_F(TapWithoutCamera, TapsGoThroughTheMainCamera) {
    engine->addService<engine::RenderWorld>();
    engine::GameObject* cam = make("Main Camera");
    cam->setTag("MainCamera");
    // At the gift's height and looking straight at it, so the gift appears in the middle of the
    // 800 x 600 picture.
    cam->transform().setPosition({0, 1, -10});
    cam->addComponent<engine::Camera>();
    engine::GameObject* go = make("Gift");
    go->transform().setPosition({0, 1, 0});
    go->addComponent<engine::BoxCollider2D>();
    auto* taps = go->addComponent<test::TapCounter>();
    clickAt({400, 300});  // the middle of the picture
    EXPECT_EQ(taps->taps, 1);
    clickAt({10, 10});
    EXPECT_EQ(taps->taps, 1);
    EXPECT_EQ(ui->tap(*go), "");
    frame();
    EXPECT_EQ(taps->taps, 2);
}

class NoUiSystem : public test::EngineTest {};

TEST_F(NoUiSystem, UiComponentsWarnOnceAndDoNothing) {
    engine::GameObject* go = make("Canvas");
    go->addComponent<engine::Canvas>();
    go->addComponent<engine::Button>();
    go->addComponent<engine::BoxCollider2D>();
    frames(2);
    // Switching the object off and on must not repeat the warnings: the total stays at one for
    // each of the three components.
    go->setActive(false);
    go->setActive(true);
    EXPECT_EQ(logs->count(engine::LogLevel::Warning), 3u);
    EXPECT_TRUE(logs->contains(engine::LogLevel::Warning, "Canvas on Canvas: the engine has no UI system, so it does nothing"));
}

}  // namespace
