/*
 * Builds a small scene in code: the room, the kitten with a coin and a vision fan, the camera with
 * the sun, and the HUD. Four functions add their objects to the Scene they are given, and none
 * looks up what another made. Props that belong together hang under an unscaled parent, so their
 * positions are offsets from it and one line moves the group. Two components bring movement: one
 * carries the kitten's root round a circle, the other builds a fan mesh once and then only turns
 * it.
 */
#include "DemoRoom.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <cmath>
#include <memory>

using namespace engine;

namespace {

// The material comes back shared and const: several shapes can hold the same one, as the table and
// the crate do with wood, and none can recolour it for the others.
std::shared_ptr<const Material> paint(const char* name, Color color, bool transparent = false) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = color;
    m->transparent = transparent;
    return m;
}

// Position, scale and angles are local to parent. The scale sits on the object itself, so children
// hung under a shape inherit it; groups therefore use an empty object as their parent.
GameObject* shape(Scene& scene, const char* name, MeshShape mesh, vec3 position, vec3 scale,
                  std::shared_ptr<const Material> material, Transform* parent = nullptr, vec3 euler = vec3(0)) {
    GameObject* go = scene.createObject(name, parent);
    go->transform().setLocalPosition(position);
    go->transform().setLocalScale(scale);
    go->transform().setLocalEulerAngles(euler);
    auto* r = go->addComponent<MeshRenderer>();
    r->mesh = mesh;
    r->setMaterial(std::move(material));
    return go;
}

// Walks the kitten stand-in round the rug, bobbing as it goes.
class DemoWander : public Component {
public:
    float radius = 1.6f;  // metres
    // One lap takes 2 * pi / 0.5, about 12.6 seconds.
    float speed = 0.5f;   // radians per second
    void update() override {
        // Scaled by the frame time, so the pace does not depend on the frame rate.
        angle_ += speed * float(time().deltaTime);
        // The absolute sine of six times the angle makes 12 hops a lap, with the height between
        // 0.02 and 0.08, never below the floor. The added 0.5 in z puts the circle's centre over
        // the rug's. At angle 0 the kitten is at x 1.6, z 0.5 and faces +Z, the way a growing
        // angle carries it.
        const vec3 p(std::cos(angle_) * radius, 0.02f + std::abs(std::sin(angle_ * 6)) * 0.06f,
                     std::sin(angle_) * radius + 0.5f);
        transform()->setPosition(p);
        // Facing along the circle's tangent.
        transform()->setRotation(lookRotation(vec3(-std::sin(angle_), 0, std::cos(angle_))));
    }

private:
    // Starts near x -0.94, z 1.79. The builder sets no position on the kitten's root, so it takes
    // its place on the circle with the first update.
    float angle_ = 2.2f;
};

// Sweeps a translucent fan across the floor, the way a watcher's vision cone looks.
class DemoVisionCone : public Component {
public:
    // Needs a MeshRenderer on the same object, since the pointer is used without a test. The mesh
    // is double-sided, so the fan shows whichever way its triangles wind.
    void start() override {
        mesh_ = std::make_shared<Mesh>();
        mesh_->doubleSided = true;
        // The renderer receives the mesh while it is still empty; rebuild() then fills that same
        // shared mesh.
        getComponent<MeshRenderer>()->setMesh(mesh_);
        rebuild();
    }
    // The yaw swings 30 degrees either side of -125, from -155 to -95, and a full swing takes 2 *
    // pi / 0.7, about 9 seconds. Turning the transform leaves the vertices untouched, so the mesh
    // need not be rebuilt.
    void update() override {
        sweep_ += float(time().deltaTime);
        transform()->setLocalEulerAngles({0, std::sin(sweep_ * 0.7f) * 30.0f - 125.0f, 0});
    }

private:
    void rebuild() {
        // 24 slices need 25 rim points plus the apex: 26 vertices and 72 indices.
        constexpr int segments = 24;
        constexpr float halfAngle = 28, range = 3.2f;
        auto& pos = mesh_->editPositions();
        auto& colors = mesh_->editColors();
        auto& idx = mesh_->editIndices();
        // Vertex 0 is the apex. assign() and clear() drop old contents, so calling this again
        // would not pile up geometry.
        pos.assign(1, vec3(0));
        // The alpha falls from 0.55 at the apex to 0.12 at the rim, which fades the fan out with
        // distance. Colours must stay as many as positions.
        colors.assign(1, Color(1, 0.85f, 0.3f, 0.55f));
        idx.clear();
        // Runs to segments inclusive, as both edges need a point: i = 0 gives -28 degrees, 12
        // gives 0 and 24 gives 28.
        for (int i = 0; i <= segments; ++i) {
            const float a = glm::radians(-halfAngle + 2 * halfAngle * float(i) / segments);
            // Sine goes to x and cosine to z, so angle 0 is +Z and the fan opens along the
            // object's forward direction.
            pos.push_back({std::sin(a) * range, 0, std::cos(a) * range});
            colors.push_back(Color(1, 0.85f, 0.3f, 0.12f));
            // The apex shifts rim point i to index i + 1, so each slice joins the apex, the
            // previous rim point and this one: 0, 1, 2 first and 0, 24, 25 last.
            if (i > 0) idx.insert(idx.end(), {0u, uint32_t(i), uint32_t(i + 1)});
        }
        // Comes last, when positions, colours and indices agree with one another.
        mesh_->commit();
    }

    std::shared_ptr<Mesh> mesh_;
    float sweep_ = 0;
};

// Only the back and left walls are built; the front stays open for the camera, which stands at
// negative z.
void buildRoom(Scene& scene) {
    auto floor = paint("floor", Color(0.93f, 0.76f, 0.55f));
    auto wall = paint("wall", Color(0.99f, 0.93f, 0.84f));
    auto trim = paint("trim", Color(1.0f, 1.0f, 1.0f));
    auto rug = paint("rug", Color(0.36f, 0.72f, 0.80f));
    auto sofa = paint("sofa", Color(0.95f, 0.45f, 0.45f));
    auto cushion = paint("cushion", Color(1.0f, 0.82f, 0.40f));
    auto wood = paint("wood", Color(0.72f, 0.47f, 0.30f));
    auto pot = paint("pot", Color(0.90f, 0.52f, 0.35f));
    auto leaves = paint("leaves", Color(0.40f, 0.78f, 0.42f));
    auto lamp = paint("lamp", Color(1.0f, 0.95f, 0.75f));
    auto toy = paint("toy", Color(0.55f, 0.50f, 0.95f));

    shape(scene, "Floor", MeshShape::Plane, {0, 0, 0}, {1.2f, 1, 1.2f}, floor);
    shape(scene, "BackWall", MeshShape::Box, {0, 1.5f, 6}, {12, 3, 0.2f}, wall);
    shape(scene, "LeftWall", MeshShape::Box, {-6, 1.5f, 0}, {0.2f, 3, 12}, wall);
    // The wall's front face is at z 5.9 and the skirting spans 5.85 to 5.91, so it sinks slightly
    // into the wall and leaves no gap.
    shape(scene, "Skirting", MeshShape::Box, {0, 0.06f, 5.88f}, {12, 0.12f, 0.06f}, trim);
    // Raised a little above the floor plane, as two surfaces at the same height would flicker.
    shape(scene, "Rug", MeshShape::Cylinder, {0, 0.01f, 0.5f}, {4.2f, 0.01f, 3.2f}, rug);

    // A sofa against the back wall.
    GameObject* couch = scene.createObject("Sofa");
    couch->transform().setPosition({-1.2f, 0, 4.9f});
    Transform* c = &couch->transform();
    shape(scene, "Seat", MeshShape::Box, {0, 0.3f, 0}, {2.8f, 0.45f, 1.1f}, sofa, c);
    shape(scene, "Back", MeshShape::Box, {0, 0.85f, 0.42f}, {2.8f, 0.8f, 0.3f}, sofa, c);
    shape(scene, "ArmL", MeshShape::Box, {-1.45f, 0.55f, 0}, {0.3f, 0.6f, 1.1f}, sofa, c);
    shape(scene, "ArmR", MeshShape::Box, {1.45f, 0.55f, 0}, {0.3f, 0.6f, 1.1f}, sofa, c);
    // The scale applies before the turn, so after 90 degrees about Z the 0.28 meant for y runs
    // along the sofa's width.
    shape(scene, "Cushion", MeshShape::Capsule, {0.7f, 0.75f, 0.05f}, {0.45f, 0.28f, 0.3f}, cushion, c, {0, 0, 90});

    // A round table with a lamp.
    GameObject* table = scene.createObject("Table");
    table->transform().setPosition({2.6f, 0, 2.8f});
    Transform* t = &table->transform();
    shape(scene, "Top", MeshShape::Cylinder, {0, 0.75f, 0}, {1.3f, 0.04f, 1.3f}, wood, t);
    shape(scene, "Leg", MeshShape::Cylinder, {0, 0.37f, 0}, {0.12f, 0.37f, 0.12f}, wood, t);
    shape(scene, "Foot", MeshShape::Cylinder, {0, 0.03f, 0}, {0.6f, 0.03f, 0.6f}, wood, t);
    // The shade and the stem below share the offset 0.2, 0.1 in x and z; move both together.
    shape(scene, "LampShade", MeshShape::Cone, {0.2f, 1.25f, 0.1f}, {0.5f, 0.4f, 0.5f}, lamp, t);
    shape(scene, "LampStem", MeshShape::Cylinder, {0.2f, 0.95f, 0.1f}, {0.05f, 0.2f, 0.05f}, trim, t);

    // A potted plant in the corner.
    GameObject* plant = scene.createObject("Plant");
    plant->transform().setPosition({-4.8f, 0, 4.6f});
    Transform* p = &plant->transform();
    shape(scene, "Pot", MeshShape::Cylinder, {0, 0.3f, 0}, {0.7f, 0.3f, 0.7f}, pot, p);
    shape(scene, "Leaves", MeshShape::Sphere, {0, 1.05f, 0}, {1.1f, 1.2f, 1.1f}, leaves, p);
    shape(scene, "Leaves2", MeshShape::Sphere, {0.3f, 1.55f, -0.1f}, {0.7f, 0.7f, 0.7f}, leaves, p);

    // Boxes and a ball to play with.
    shape(scene, "Crate", MeshShape::Box, {-3.2f, 0.35f, 1.6f}, {0.7f, 0.7f, 0.7f}, wood, nullptr, {0, 20, 0});
    // The lower crate reaches 0.35 + 0.35 = 0.7, and this one starts at 0.95 - 0.25 = 0.7, so it
    // rests on top.
    shape(scene, "Crate2", MeshShape::Box, {-3.0f, 0.95f, 1.6f}, {0.5f, 0.5f, 0.5f}, cushion, nullptr, {0, -15, 0});
    shape(scene, "Ball", MeshShape::Sphere, {1.8f, 0.25f, -0.8f}, {0.5f, 0.5f, 0.5f}, toy);
}

void buildKitten(Scene& scene) {
    auto fur = paint("fur_ginger", Color(1.0f, 0.62f, 0.25f));
    auto belly = paint("fur_cream", Color(1.0f, 0.92f, 0.80f));
    auto nose = paint("nose", Color(0.95f, 0.45f, 0.55f));
    GameObject* kitten = scene.createObject("Kitten");
    // Sits on the root, so the parts below, being its children, move and turn with it.
    kitten->addComponent<DemoWander>();
    Transform* k = &kitten->transform();
    // Like shape(), but with a SkinnedMeshRenderer and always under the kitten. Parts are laid out
    // facing +Z, nose at 0.62 and tail at -0.42, to match the direction DemoWander turns the root.
    auto part = [&](const char* name, MeshShape mesh, vec3 at, vec3 size, std::shared_ptr<const Material> m,
                    vec3 euler = vec3(0)) {
        GameObject* go = scene.createObject(name, k);
        go->transform().setLocalPosition(at);
        go->transform().setLocalScale(size);
        go->transform().setLocalEulerAngles(euler);
        go->addComponent<SkinnedMeshRenderer>()->setMaterial(std::move(m));
        go->getComponent<SkinnedMeshRenderer>()->mesh = mesh;
    };
    // Turned 90 degrees about X to lay the upright capsule along Z, from head to tail.
    part("Body", MeshShape::Capsule, {0, 0.32f, 0}, {0.42f, 0.3f, 0.42f}, fur, {90, 0, 0});
    part("Belly", MeshShape::Sphere, {0, 0.26f, 0.1f}, {0.34f, 0.3f, 0.4f}, belly);
    part("Head", MeshShape::Sphere, {0, 0.62f, 0.42f}, {0.42f, 0.4f, 0.4f}, fur);
    part("EarL", MeshShape::Cone, {-0.12f, 0.85f, 0.42f}, {0.14f, 0.16f, 0.1f}, fur, {0, 0, 12});
    part("EarR", MeshShape::Cone, {0.12f, 0.85f, 0.42f}, {0.14f, 0.16f, 0.1f}, fur, {0, 0, -12});
    part("Nose", MeshShape::Sphere, {0, 0.6f, 0.62f}, {0.06f, 0.05f, 0.05f}, nose);
    part("Tail", MeshShape::Capsule, {0, 0.5f, -0.42f}, {0.09f, 0.22f, 0.09f}, fur, {-35, 0, 0});

    // Sparkles over a coin the kitten can find.
    auto gold = paint("gold", Color(1.0f, 0.82f, 0.20f));
    // The 90 degrees about X stand the flat disc on its edge.
    GameObject* coin = shape(scene, "Coin", MeshShape::Cylinder, {-1.6f, 0.45f, -1.2f}, {0.36f, 0.03f, 0.36f}, gold,
                             nullptr, {90, 30, 0});
    GameObject* sparkle = scene.createObject("Sparkles", &coin->transform());
    sparkle->transform().setLocalPosition(vec3(0));
    // Identity in world space (w comes first), which undoes the coin's tilt that the child would
    // otherwise inherit. It must follow the parenting above.
    sparkle->transform().setRotation(quat(1, 0, 0, 0));
    auto* ps = sparkle->addComponent<ParticleSystem>();
    // At 14 a second living 1.2 seconds, about 17 sparkles are alive at once; even with the burst
    // of 12 that stays below the cap of 60.
    ps->rate = 14;
    ps->burst = 12;
    ps->lifetime = 1.2f;
    ps->speed = 0.7f;
    ps->spread = 40;
    ps->radius = 0.2f;
    ps->gravity = -0.2f;
    ps->size = 0.16f;
    ps->color = Color(1, 0.95f, 0.6f, 0.9f);
    ps->maxParticles = 60;

    // A watcher's gaze sweeping the floor.
    auto cone = paint("vision", Color(1, 1, 1, 1), true);
    GameObject* fan = scene.createObject("VisionCone");
    // At 0.03 the fan lies above both the floor and the rug.
    fan->transform().setPosition({4.2f, 0.03f, 1.6f});
    auto* r = fan->addComponent<MeshRenderer>();
    r->castShadows = false;
    r->setMaterial(cone);
    // Added after the MeshRenderer, which its start() fetches.
    fan->addComponent<DemoVisionCone>();
}

void buildCameraAndLight(Scene& scene) {
    GameObject* sun = scene.createObject("Sun");
    // Only the angle is set: a sun's light has a direction, and its position does not matter.
    sun->transform().setEulerAngles({50, -60, 0});
    sun->addComponent<Light>();

    GameObject* eye = scene.createObject("Main Camera");
    eye->setTag("MainCamera");
    eye->transform().setPosition({0.3f, 4.8f, -5.4f});
    // Looking down 38 degrees from a height of 4.8, the view meets the floor about 6.1 ahead, near
    // x -0.1, z 0.7, close to the middle of the rug.
    eye->transform().setEulerAngles({38, -4, 0});
    auto* cam = eye->addComponent<Camera>();
    cam->fieldOfView = 50;
}

void buildHud(Scene& scene) {
    GameObject* canvasObject = scene.createObject("Canvas");
    canvasObject->addComponent<RectTransform>();
    canvasObject->addComponent<Canvas>();
    Transform* canvas = &canvasObject->transform();

    // Both anchors are one point, so sizeDelta is the panel's full size. Callers pass the same
    // corner as anchor and pivot, which makes at the inset from that corner: the title's 28, -28
    // means 28 in from the left and 28 down from the top.
    auto panel = [&](const char* name, vec2 anchor, vec2 pivot, vec2 at, vec2 size, Color color, float radius,
                     Transform* parent) {
        GameObject* go = scene.createObject(name, parent);
        auto* rt = go->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = pivot;
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        auto* img = go->addComponent<UiImage>();
        img->color = color;
        img->cornerRadius = radius;
        img->shadowColor = Color(0.15f, 0.1f, 0.2f, 0.35f);
        img->shadowOffset = {0, -5};
        img->shadowBlur = 14;
        return go;
    };
    // Stretched over its parent, so the alignment places the text within the panel. It is no
    // raycast target, leaving pointer hits to the panel behind it.
    auto label = [&](const char* name, const char* text, float size, Color color, TextAnchor align, Transform* parent) {
        GameObject* go = scene.createObject(name, parent);
        go->addComponent<RectTransform>()->stretch();
        auto* t = go->addComponent<Text>();
        t->text = text;
        t->fontSize = size;
        t->color = color;
        t->alignment = align;
        t->fontStyle = FontStyle::Bold;
        t->raycastTarget = false;
        return go;
    };

    GameObject* title = panel("Title", {0, 1}, {0, 1}, {28, -28}, {300, 72}, Color(1, 1, 1, 0.92f), 22, canvas);
    label("Label", "Kitten's room", 30, Color(0.35f, 0.22f, 0.45f), TextAnchor::MiddleCenter, &title->transform());

    // A corner radius of 36 is half the height of 72, which rounds the ends fully; the Play panel
    // does the same with 42 of 84. Change height and radius together.
    GameObject* coins = panel("Coins", {1, 1}, {1, 1}, {-28, -28}, {190, 72}, Color(1.0f, 0.78f, 0.25f), 36, canvas);
    coins->getComponent<UiImage>()->outlineWidth = 4;
    coins->getComponent<UiImage>()->outlineColor = Color(1, 1, 1, 0.9f);
    label("Count", "120", 34, Color(1, 1, 1), TextAnchor::MiddleCenter, &coins->transform())
        ->getComponent<Text>()
        ->shadowColor = Color(0.6f, 0.35f, 0.0f, 0.6f);

    GameObject* play = panel("Play", {0.5f, 0}, {0.5f, 0}, {0, 36}, {260, 84}, Color(0.36f, 0.80f, 0.45f), 42, canvas);
    play->getComponent<UiImage>()->outlineWidth = 5;
    play->getComponent<UiImage>()->outlineColor = Color(0.25f, 0.62f, 0.33f);
    label("Text", "Play", 40, Color(1, 1, 1), TextAnchor::MiddleCenter, &play->transform())
        ->getComponent<Text>()
        ->shadowColor = Color(0.1f, 0.4f, 0.2f, 0.6f);
}

}  // namespace

// Adds to the scene without clearing it, so a second call on the same scene would leave two of
// everything.
void buildDemoRoom(Scene& scene) {
    buildRoom(scene);
    buildKitten(scene);
    buildCameraAndLight(scene);
    buildHud(scene);
}
