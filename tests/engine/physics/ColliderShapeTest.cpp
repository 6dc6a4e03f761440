// Collider geometry as physics and navigation see it: world shapes under
// scale, bounds, surface triangles, closest points; and the fields scenes set.

#include "PhysicsFixture.h"

#include "engine/core/Reflect.h"
#include "engine/data/FieldJson.h"

using namespace engine;

namespace {

// Compares collider geometry with numbers worked out by hand, then ray distances after a collider
// has been changed, and last the way reflected fields pass to and from JSON. expectClosedOutward()
// takes a flat list of corners, three per triangle, and serves the box, the capsule and the sphere
// alike. Where a test alters a collider that physics already knows, it runs a step before casting
// the ray that has to see the change.
class ColliderShapeTest : public test::PhysicsTest {};

// Every triangle's normal points away from the shape's centre, and the
// triangles close around it (their signed volume is the shape's, nearly).
void expectClosedOutward(const std::vector<vec3>& tris, vec3 centre, float volume, float tolerance) {
    ASSERT_EQ(tris.size() % 3, 0u);
    float signedVolume = 0;
    for (size_t i = 0; i < tris.size(); i += 3) {
        const vec3 a = tris[i] - centre, b = tris[i + 1] - centre, c = tris[i + 2] - centre;
        const vec3 n = glm::cross(b - a, c - a);
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.f), 0) << "triangle " << i / 3 << " faces inwards";
        // Signed volume of the tetrahedron between the centre and this triangle. A gap in the
        // surface lowers the sum and a doubled triangle raises it, which the facing check alone
        // would miss.
        signedVolume += glm::dot(a, glm::cross(b, c)) / 6;
    }
    EXPECT_NEAR(signedVolume, volume, tolerance);
}

TEST_F(ColliderShapeTest, ScaledShapesBoundsAndTriangles) {
    GameObject* go = object("Crate", vec3(1, 2, 3));
    // The -1 mirrors the box along z. Half extents still have to come out positive, and the
    // triangles still have to face outward.
    go->transform().setLocalScale(vec3(2, 1, -1));
    go->transform().setEulerAngles(vec3(0, 90, 0));
    BoxCollider* b = box(go, vec3(1, 2, 3));
    b->center = vec3(0, 1, 0);
    const ColliderShape s = b->worldShape();
    // Size times absolute scale, halved: (1 * 2, 2 * 1, 3 * 1) / 2.
    EXPECT_EQ(s.halfExtents, vec3(1, 1, 1.5f));
    // The offset of 1 along y is touched neither by the turn about y nor by the y scale of 1.
    EXPECT_EQ(b->worldCenter(), vec3(1, 3, 3));
    // Turned a quarter about y: the long local z runs along world x.
    const Bounds bounds = b->bounds();
    // Around the centre (1, 3, 3) x spans 1 ± 1.5, z spans 3 ± 1 and y spans 3 ± 1.
    EXPECT_NEAR(bounds.min.x, -0.5f, 1e-5f);
    EXPECT_NEAR(bounds.max.x, 2.5f, 1e-5f);
    EXPECT_NEAR(bounds.min.z, 2, 1e-5f);
    EXPECT_NEAR(bounds.max.y, 4, 1e-5f);

    std::vector<vec3> tris;
    b->appendTriangles(tris);
    // Six faces of two triangles, three corners each.
    EXPECT_EQ(tris.size(), 36u);
    expectClosedOutward(tris, b->worldCenter(), 2 * 2 * 3, 1e-3f);

    GameObject* pill = object("Pill", vec3(0));
    pill->transform().setLocalScale(vec3(1, 2, 3));
    auto* cap = pill->addComponent<CapsuleCollider>();
    cap->radius = 0.5f;
    cap->height = 2;
    cap->direction = CapsuleDirection::X;
    const ColliderShape cs = cap->worldShape();
    // The pill lies along x, so its radius follows the larger of the y and z scales, 0.5 * 3. Its
    // height follows x and would be 2, less than the diameter of 3, so it is raised to 3.
    EXPECT_FLOAT_EQ(cs.radius, 1.5f);
    EXPECT_FLOAT_EQ(cs.height, 3) << "never shorter than its two caps";
    tris.clear();
    cap->appendTriangles(tris);
    // With height equal to diameter, the capsule is a plain ball. The wide tolerance is for its
    // flat facets, which hold less than the round surface.
    const float ball = 4.f / 3 * glm::pi<float>() * 1.5f * 1.5f * 1.5f;
    expectClosedOutward(tris, vec3(0), ball, ball * 0.2f);

    SphereCollider* sp = sphere(object("Ball", vec3(0, 5, 0)), 1);
    tris.clear();
    sp->appendTriangles(tris);
    expectClosedOutward(tris, vec3(0, 5, 0), 4.f / 3 * glm::pi<float>(), 0.8f);
}

TEST_F(ColliderShapeTest, ClosestPoint) {
    BoxCollider* b = box(object("Box", vec3(0)), vec3(2));
    EXPECT_EQ(b->closestPoint(vec3(5, 0.5f, 0)), vec3(1, 0.5f, 0));
    EXPECT_EQ(b->closestPoint(vec3(0.5f)), vec3(0.5f)) << "inside: the point itself";
    auto* cap = object("Pill", vec3(0))->addComponent<CapsuleCollider>();
    const vec3 p = cap->closestPoint(vec3(0, 5, 0));
    // The capsule keeps its default size, whose top is at y = 1.
    EXPECT_NEAR(p.y, 1, 1e-5f);
}

TEST_F(ColliderShapeTest, ReshapedAndRescaledCollidersAreRebuilt) {
    GameObject* go = object("Crate", vec3(0, 0, 5));
    BoxCollider* b = box(go);
    EXPECT_NEAR(world.raycast(vec3(0), kForward)->distance, 4.5f, 1e-4f);
    // The near face moves from 5 - 0.5 to 5 - 1.5 = 3.5. Doubling the z scale below makes the box
    // 6 deep and brings the face to 2.
    b->size = vec3(1, 1, 3);
    steps(1);
    EXPECT_NEAR(world.raycast(vec3(0), kForward)->distance, 3.5f, 1e-4f);
    go->transform().setLocalScale(vec3(1, 1, 2));
    steps(1);
    EXPECT_NEAR(world.raycast(vec3(0), kForward)->distance, 2, 1e-4f);
    b->isTrigger = true;
    steps(1);
    // The collider is still there but now a trigger, so a query told to ignore triggers passes
    // through it.
    EXPECT_FALSE(world.raycast(vec3(0), kForward, 10, LayerMask::all(), QueryTriggers::Ignore));
}

// Resolves nothing: the fields read here hold no references.
struct NoRefs : ReadContext {
    GameObject* resolveObject(const Json&) override { return nullptr; }
    Component* resolveComponent(const Json&, const TypeInfo*) override { return nullptr; }
};

TEST_F(ColliderShapeTest, FieldsReadAsScenesWriteThem) {
    const TypeInfo* rbType = TypeRegistry::instance().find("Rigidbody");
    ASSERT_TRUE(rbType);
    std::vector<std::string> names;
    for (const FieldInfo* f : rbType->allFields()) names.push_back(f->name);
    // The whole list in order: a field added, renamed or moved fails here.
    EXPECT_EQ(names, (std::vector<std::string>{"mass", "drag", "angularDrag", "useGravity", "isKinematic", "constraints"}));

    NoRefs ctx;
    const FieldType& type = fieldType<RigidbodyConstraints>();
    struct Case {
        Json in;
        uint8_t bits;
        Json out;
    };
    // Input and output differ on purpose in the third case: position and rotation together set all
    // the bits, and writing prefers the one name that covers them over a list.
    const Case cases[] = {
        {"FreezeRotation", RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
        {Json::array({"FreezePositionY", "FreezeRotationX"}),
         RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX,
         Json::array({"FreezePositionY", "FreezeRotationX"})},
        {Json::array({"FreezePosition", "FreezeRotation"}), RigidbodyConstraints::FreezeAll, "FreezeAll"},
        {"None", 0, "None"},
    };
    for (const Case& c : cases) {
        RigidbodyConstraints v;
        type.read(&v, c.in, ctx);
        EXPECT_EQ(v.bits, c.bits) << c.in.dump();
        EXPECT_EQ(type.write(&v), c.out) << c.in.dump();
    }
    RigidbodyConstraints v;
    try {
        // Has to throw; the line after it is reached just when an unknown name is accepted.
        type.read(&v, "FreezeRotationW", ctx);
        ADD_FAILURE() << "no error";
    } catch (const FieldError& e) {
        // The message has to list the names that would be accepted, not merely reject this one.
        EXPECT_NE(std::string(e.what()).find("one of FreezeAll"), std::string::npos) << e.what();
    }

    const TypeInfo* capType = TypeRegistry::instance().find("CapsuleCollider");
    ASSERT_TRUE(capType);
    const FieldInfo* dir = capType->findField("direction");
    ASSERT_TRUE(dir);
    CapsuleCollider cap;
    // The capsule is a local attached to no object: reading a field needs nothing but its address,
    // which is worked out from the Component pointer.
    dir->type->read(fieldAddress(*dir, static_cast<Component*>(&cap)), "Z", ctx);
    EXPECT_EQ(cap.direction, CapsuleDirection::Z);
    EXPECT_TRUE(capType->findField("isTrigger")) << "from the collider base";
}

}  // namespace
