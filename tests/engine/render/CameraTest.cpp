// Cameras: the main camera lookup, drawing order, and the picture's
// orientation (+X on the right when looking along +Z, never mirrored).

#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Checks cameras through a test engine that is given a RenderWorld before the first camera is
// made, as the main-camera lookup and the drawing order depend on that service. The lookup and
// order tests change tags, depths and enabled states and ask again; the picture tests project
// world points to a 1280 by 720 screen and turn screen points back into rays. The last test builds
// a bare engine of its own to see what a camera does without the service.
class CameraTest : public test::EngineTest {
protected:
    CameraTest() { engine->addService<RenderWorld>(); }
    Camera* makeCamera(const char* name, const char* tag = "Untagged", float depth = 0) {
        auto* go = make(name);
        go->setTag(tag);
        auto* c = go->addComponent<Camera>();
        c->depth = depth;
        return c;
    }
    const vec2 screen{1280, 720};
};

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(*engine), nullptr);
    auto* side = makeCamera("side");
    EXPECT_EQ(Camera::main(*engine), nullptr) << "an untagged camera is not the main one";
    auto* first = makeCamera("first", "MainCamera");
    auto* second = makeCamera("second", "MainCamera");
    EXPECT_EQ(Camera::main(*engine), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(*engine), second);
    // An inactive object rules its camera out just as a disabled component does, so now neither
    // tagged camera qualifies.
    second->gameObject()->setActive(false);
    EXPECT_EQ(Camera::main(*engine), nullptr);
    first->setEnabled(true);
    EXPECT_EQ(Camera::main(*engine), first);
    engine->destroy(first->gameObject());
    // The lookup is repeated only after a frame has run since the destroy call. The second camera
    // is still inactive and the side one untagged, so nothing is left to find.
    frames(1);
    EXPECT_EQ(Camera::main(*engine), nullptr);
    (void)side;
}

TEST_F(CameraTest, CamerasDrawFromLowestDepth) {
    auto* ui = makeCamera("overlay", "Untagged", 5);
    auto* world = makeCamera("world", "MainCamera", -1);
    auto* minimap = makeCamera("minimap", "Untagged", 5);
    std::vector<Camera*> order;
    engine->service<RenderWorld>()->camerasByDepth(order);
    // The overlay and the minimap share depth 5 and keep the order they were made in; the world
    // camera comes first for its -1, though it was made second.
    EXPECT_EQ(order, (std::vector<Camera*>{world, ui, minimap}));
}

TEST_F(CameraTest, PictureKeepsRightOnTheRightAndUpOnTop) {
    struct Case {
        vec3 euler;       // of the camera at the origin
        vec3 point;       // in the world
        bool right, top;  // where it shows on the screen
    };
    const Case cases[] = {
        {{0, 0, 0}, {2, 1, 10}, true, true},
        {{0, 0, 0}, {-2, -1, 10}, false, false},
        {{0, 90, 0}, {10, 1, -2}, true, true},     // looking along +X: -Z is on the right
        {{0, 180, 0}, {2, -1, -10}, false, false}, // looking along -Z: +X is on the left
        {{0, 0, 180}, {2, 1, 10}, false, false},   // upside down
    };
    for (const Case& c : cases) {
        auto* cam = makeCamera("eye");
        cam->transform()->setEulerAngles(c.euler);
        const vec3 p = cam->worldToScreenPoint(c.point, screen);
        SCOPED_TRACE(testing::Message() << "camera " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        EXPECT_GT(p.z, 0) << "in front of the camera";
        EXPECT_EQ(p.x > screen.x / 2, c.right);
        EXPECT_EQ(p.y > screen.y / 2, c.top);
        engine->destroy(cam->gameObject());
        frames(1);
    }
}

TEST_F(CameraTest, ScreenRaysPassThroughWhatTheyPointAt) {
    auto* cam = makeCamera("eye");
    cam->transform()->setPosition({3, 4, -6});
    cam->transform()->setEulerAngles({25, -30, 0});
    cam->fieldOfView = 50;
    const vec3 targets[] = {{0, 0, 0}, {1.5f, 0.5f, 2}, {-4, 2, 5}};
    for (vec3 target : targets) {
        const vec3 s = cam->worldToScreenPoint(target, screen);
        const Camera::Ray ray = cam->screenPointToRay({s.x, s.y}, screen);
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        const vec3 toTarget = target - ray.origin;
        // The direction has unit length, so this dot product is the distance along the ray to the
        // point nearest the target. What remains of toTarget after taking that off is the sideways
        // miss, which must stay under a thousandth of a unit.
        const float along = glm::dot(toTarget, ray.direction);
        EXPECT_GT(along, 0);
        EXPECT_LT(glm::length(toTarget - ray.direction * along), 1e-3f) << target.x << "," << target.y;
    }
    // The centre ray is the camera's forward, starting on the near plane.
    const Camera::Ray centre = cam->screenPointToRay(screen / 2.0f, screen);
    EXPECT_LT(glm::length(centre.direction - cam->transform()->forward()), 1e-5f);
    // The 0.3 is the near distance of a camera whose near plane was left alone.
    EXPECT_LT(glm::length(centre.origin - (cam->transform()->position() + cam->transform()->forward() * 0.3f)), 1e-5f);
}

TEST_F(CameraTest, WithoutARenderWorldEachComponentWarnsOnce) {
    auto bare = std::make_unique<Engine>(1);
    auto sink = std::make_shared<CaptureSink>();
    bare->log().clearSinks();
    // With the other sinks cleared and this one added before the camera exists, a warning given
    // while the component is being added is counted too.
    bare->log().addSink(sink);
    auto* go = bare->activeScene().createObject("Eye");
    auto* cam = go->addComponent<Camera>();
    go->setActive(false);
    // Switching the object off and on brings the camera back into play, which must not repeat the
    // warning.
    go->setActive(true);
    bare->frame(1.0 / 60);
    EXPECT_EQ(sink->count(LogLevel::Warning), 1u);
    EXPECT_TRUE(sink->contains(LogLevel::Warning,
                               "[Camera] Eye: the engine has no RenderWorld service, so it is not drawn"));
    EXPECT_EQ(Camera::main(*bare), nullptr);
    // The camera still answers questions about the picture.
    EXPECT_GT(cam->worldToScreenPoint({0, 0, 5}).z, 0);
}

}  // namespace
