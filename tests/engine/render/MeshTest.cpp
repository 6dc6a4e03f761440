// Meshes: the built-in shapes (sizes, outward faces, unit normals),
// generated meshes and their validation, and mesh renderers with their
// materials and world bounds.

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "support/TestEngine.h"
#include "engine/data/FieldJson.h"

using namespace engine;

namespace {

using MeshTest = test::EngineTest;

// Checks mesh data from the raw triangles up to the renderers that show it. The built-in shapes
// are measured against a table, then a hand-made mesh is changed by the two routes: set takes
// whole arrays and refuses bad ones, while the edit methods hand out the arrays themselves and
// commit validates the result. The later tests attach meshes and materials to renderers, follow
// those renderers in and out of the RenderWorld, and read a shape name through the field type
// information.
TEST_F(MeshTest, BuiltInShapesHaveTheirSizesAndFaceOutwards) {
    struct Case {
        MeshShape shape;
        vec3 min, max;
        bool closed;  // every face points away from the centre
    };
    const Case cases[] = {
        {MeshShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {MeshShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {MeshShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {MeshShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
        {MeshShape::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
        {MeshShape::Plane, {-5, 0, -5}, {5, 0, 5}, false},
        {MeshShape::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << int(c.shape));
        auto mesh = primitiveMesh(c.shape);
        ASSERT_TRUE(mesh);
        ASSERT_FALSE(mesh->empty());
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(mesh->boundsMin()[i], c.min[i], 1e-4f);
            EXPECT_NEAR(mesh->boundsMax()[i], c.max[i], 1e-4f);
        }
        const auto& p = mesh->positions();
        const auto& idx = mesh->indices();
        for (const vec3& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1, 1e-4f);
        int wrong = 0;
        for (size_t t = 0; t < idx.size(); t += 3) {
            const vec3 a = p[idx[t]], b = p[idx[t + 1]], cc = p[idx[t + 2]];
            // The order of the corners decides the facing: (0,0,0), (0,1,0), (1,0,0) gives
            // (0,0,-1), towards a viewer who looks along +Z. Swapping two corners turns the
            // triangle round.
            const vec3 facing = glm::cross(b - a, cc - a);
            // The closed shapes are convex and centred on the origin, so the middle of a triangle,
            // taken as a vector, points outwards. The flat ones have no inside and are held to one
            // fixed direction, up for the plane and -Z for the quad.
            const vec3 outward = c.closed ? (a + b + cc) / 3.0f
                                 : c.shape == MeshShape::Plane ? kUp : vec3(0, 0, -1);
            // Triangles with no area face nowhere and are passed over. One seen exactly edge-on to
            // its outward direction counts as wrong.
            if (glm::length(facing) > 1e-9f && glm::dot(facing, outward) <= 0) ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "triangles facing inwards";
    }
    EXPECT_EQ(primitiveMesh(MeshShape::Generated), nullptr);
    // This compares the pointers, so two equal but separate boxes would fail.
    EXPECT_EQ(primitiveMesh(MeshShape::Box), primitiveMesh(MeshShape::Box)) << "shared, built once";
}

TEST_F(MeshTest, BadAttributesAreRefusedAndTheMeshKept) {
    Mesh m;
    ASSERT_TRUE(m.set({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}, {0, 1, 2}));
    // Kept to show below that a refused set does not even count as a change.
    const uint64_t v = m.version();
    // The default normal of a triangle facing -Z, and white corners.
    EXPECT_LT(glm::length(m.normals()[0] - vec3(0, 0, -1)), 1e-6f);
    EXPECT_EQ(m.colors()[2], Color::white());

    struct Case {
        std::vector<uint32_t> indices;
        std::vector<vec3> normals;
        std::vector<Color> colors;
    };
    const Case bad[] = {
        {{0, 1, 3}, {}, {}},           // index past the last vertex
        {{0, 1}, {}, {}},              // not whole triangles
        {{0, 1, 2}, {{0, 1, 0}}, {}},  // one normal for three vertices
        {{0, 1, 2}, {}, {Color::black(), Color::black()}},
    };
    for (const Case& c : bad) {
        // The positions offered are valid but twice as large, so a set that stored them before
        // checking the rest would show up as (0,2,0) in the second vertex.
        EXPECT_FALSE(m.set({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}, c.indices, c.normals, {}, c.colors));
        EXPECT_EQ(m.version(), v);
        EXPECT_EQ(m.positions()[1], vec3(0, 1, 0));
    }
}

TEST_F(MeshTest, AFanRewrittenInPlaceEachFrame) {
    // The way a vision cone is kept: the same mesh, new corners every frame.
    auto fan = std::make_shared<Mesh>();
    // The fan grows and then shrinks, so normals or texture coordinates left from the round before
    // would have the wrong count in either direction.
    for (int segments : {4, 8, 3}) {
        auto& pos = fan->editPositions();
        auto& idx = fan->editIndices();
        // Vertex 0 is the tip of the fan. The rim follows from index 1, which makes segments + 2
        // vertices in all.
        pos.assign(1, vec3(0));
        idx.clear();
        for (int i = 0; i <= segments; ++i) {
            // Spreads the rim evenly from -30 to 30 degrees about +Z; four segments give -30, -15,
            // 0, 15 and 30.
            const float a = glm::radians(-30.0f + 60.0f * float(i) / float(segments));
            pos.push_back({std::sin(a) * 5, 0, std::cos(a) * 5});
            // The rim point just added has index i + 1 and the one before it has i, so the first
            // turn has no pair to join yet. Going tip, left, right makes the triangles face up.
            if (i > 0) idx.insert(idx.end(), {0u, uint32_t(i), uint32_t(i + 1)});
        }
        // The colours have to match the new number of vertices.
        fan->editColors().assign(pos.size(), Color(1, 0.9f, 0.2f, 0.4f));
        const uint64_t before = fan->version();
        ASSERT_TRUE(fan->commit());
        EXPECT_GT(fan->version(), before);
        EXPECT_EQ(fan->triangleCount(), size_t(segments));
        EXPECT_EQ(fan->normals().size(), pos.size()) << "normals follow the new vertex count";
        EXPECT_EQ(fan->uvs().size(), pos.size());
        EXPECT_NEAR(fan->boundsMax().x, 2.5f, 1e-4f);  // the edge at 30 degrees
        // The tip at the origin sets the lowest z, as the rim stays beyond 5 * cos(30), about
        // 4.33.
        EXPECT_NEAR(fan->boundsMin().z, 0, 1e-4f);
        for (const vec3& n : fan->normals()) EXPECT_LT(glm::length(n - kUp), 1e-5f) << "seen from above";
    }
    // The last fan has five vertices, so 99 is out of range, and the tenth index also breaks the
    // groups of three.
    fan->editIndices().push_back(99);
    EXPECT_FALSE(fan->commit());
    // A failed commit leaves an empty mesh, unlike a refused set, which keeps the old one: the
    // arrays were edited in place.
    EXPECT_TRUE(fan->empty());
}

TEST_F(MeshTest, RenderersShowShapesOrGeneratedMeshes) {
    engine->addService<RenderWorld>();
    auto* go = make("cone");
    go->transform().setPosition({10, 0, 0});
    go->transform().setLocalScale({2, 2, 2});
    auto* r = go->addComponent<MeshRenderer>();
    EXPECT_EQ(r->sharedMesh(), primitiveMesh(MeshShape::Box));
    vec3 lo, hi;
    r->worldBounds(lo, hi);
    // The box reaches 0.5 each way, doubled by the scale to 1, so round x = 10 it spans 9 to 11.
    EXPECT_LT(glm::length(lo - vec3(9, -1, -1)), 1e-5f);
    EXPECT_LT(glm::length(hi - vec3(11, 1, 1)), 1e-5f);

    auto fan = std::make_shared<Mesh>();
    fan->set({{0, 0, 0}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1});
    r->setMesh(fan);
    EXPECT_EQ(r->mesh, MeshShape::Generated);
    EXPECT_EQ(r->sharedMesh(), fan);
    r->setMesh(nullptr);
    // Clearing the mesh does not bring back the box the renderer started with: the shape stays
    // Generated, with nothing to show.
    EXPECT_EQ(r->sharedMesh(), nullptr);
    r->worldBounds(lo, hi);
    // With no mesh the bounds shrink to the object's position.
    EXPECT_EQ(lo, vec3(10, 0, 0));
}

TEST_F(MeshTest, SkinnedRendererSwapsItsFurMaterial) {
    engine->addService<RenderWorld>();
    auto* kitten = make("kitten")->addComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(kitten->material(), nullptr);
    auto fur = [](const char* name, Color c) {
        auto m = std::make_shared<Material>();
        m->name = name;
        m->color = c;
        return m;
    };
    auto ginger = fur("fur_ginger", Color(1, 0.6f, 0.2f));
    auto black = fur("fur_black", Color(0.1f, 0.1f, 0.1f));
    kitten->setMaterial(ginger);
    kitten->setMaterial(black);
    // Setting a material a second time replaces the first one and does not add another.
    ASSERT_EQ(kitten->materials.size(), 1u);
    EXPECT_EQ(kitten->material(), black);
    auto& world = *engine->service<RenderWorld>();
    EXPECT_EQ(world.renderers(), (std::vector<MeshRenderer*>{kitten}));

    // A copy draws the same materials and joins the world on its own.
    auto* copy = engine->activeScene().instantiate(*kitten->gameObject());
    auto* copied = copy->getComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->material(), black);
    EXPECT_EQ(world.renderers().size(), 2u);
    engine->destroy(kitten->gameObject());
    frames(1);
    // Only the copy remains, so it was registered in its own right and does not hang on the
    // original.
    EXPECT_EQ(world.renderers(), (std::vector<MeshRenderer*>{copied}));
}

// Reading a field asks for a context that can look up objects and components. A shape name needs
// neither, so both lookups throw, and a read that tried one would fail the test.
struct NoRefs : ReadContext {
    GameObject* resolveObject(const Json&) override { throw FieldError("no objects here"); }
    Component* resolveComponent(const Json&, const TypeInfo*) override { throw FieldError("no components here"); }
};

TEST_F(MeshTest, ShapeNamesInFiles) {
    NoRefs ctx;
    const FieldInfo* f = typeOf<MeshRenderer>().findField("mesh");
    ASSERT_TRUE(f);
    // This renderer belongs to no object; the field type works on the bare address of the member.
    MeshRenderer r;
    f->type->read(f->address(&r), Json("Capsule"), ctx);
    EXPECT_EQ(r.mesh, MeshShape::Capsule);
    EXPECT_EQ(f->type->write(f->address(&r)), Json("Capsule"));
    try {
        f->type->read(f->address(&r), Json("Donut"), ctx);
        FAIL() << "an unknown shape was accepted";
    } catch (const FieldError& e) {
        // The whole message is compared, so adding or reordering shapes changes what is expected
        // here.
        EXPECT_EQ(std::string(e.what()),
                  "expected one of Box, Sphere, Capsule, Cylinder, Plane, Cone, Quad, Generated, got \"Donut\"");
    }
    EXPECT_TRUE(typeOf<SkinnedMeshRenderer>().findField("materials")) << "the skinned renderer has the same fields";
}

}  // namespace
