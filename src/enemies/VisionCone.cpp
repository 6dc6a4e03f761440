#include "enemies/VisionCone.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr float kFloorLift = 0.02f;  // above the watcher's feet, so the floor does not hide the fan
constexpr Color kNearCentre{1, 1, 1, 0.55f};
constexpr Color kNearEdge{1, 1, 1, 0.4f};
constexpr Color kFarInner{1, 1, 1, 0.3f};
constexpr Color kFarOuter{1, 1, 1, 0.05f};

// Sizes the mesh's buffers once; later rewrites keep their storage.
void shape(Mesh& mesh, size_t vertices, size_t indices) {
    mesh.editPositions().resize(vertices);
    mesh.editColors().resize(vertices);
    mesh.editIndices().resize(indices);
}

}  // namespace

void VisionCone::start() {
    if (!render) render = getComponent<MeshRenderer>();
    if (!render) render = gameObject()->addComponent<MeshRenderer>();
    mesh = std::make_shared<Mesh>();
    mesh->doubleSided = true;
    render->castShadows = false;
    render->receiveShadows = false;
    render->setMesh(mesh);
    if (cone_material) render->setMaterial(cone_material);

    if (show_two_levels) {
        if (!render_far) {
            GameObject* far = scene().createObject("Far", transform());
            render_far = far->addComponent<MeshRenderer>();
        }
        farMesh_ = std::make_shared<Mesh>();
        farMesh_->doubleSided = true;
        render_far->castShadows = false;
        render_far->receiveShadows = false;
        render_far->setMesh(farMesh_);
        if (auto material = cone_far_material ? cone_far_material : cone_material) render_far->setMaterial(material);
    }
    PrecomputeRays();
    Refresh();
}

void VisionCone::PrecomputeRays() {
    const int rays = std::max(3, int(std::ceil(std::max(vision_angle, 0.0f) * std::max(precision, 0.0f))) + 1);
    directions_.resize(size_t(rays));
    distances_.assign(size_t(rays), vision_range);
    for (int i = 0; i < rays; ++i) {
        const float a = glm::radians(-vision_angle / 2 + vision_angle * float(i) / float(rays - 1));
        directions_[size_t(i)] = vec3(std::sin(a), 0, std::cos(a));
    }
    const size_t n = directions_.size();
    const size_t segments = n - 1;
    if (show_two_levels && farMesh_) {
        shape(*mesh, n + 1, segments * 3);
        shape(*farMesh_, n * 2, segments * 6);
    } else {
        shape(*mesh, n + 1, segments * 3);
    }
}

void VisionCone::update() {
    refreshTimer_ += float(time().deltaTime);
    if (refreshed_ && refreshTimer_ < refresh_rate) return;
    Refresh();
}

void VisionCone::Refresh() {
    refreshTimer_ = 0;
    refreshed_ = true;
    if (directions_.empty()) return;
    // The watcher's heading, flat: the fan lies on the floor whatever the eye's tilt.
    Transform* watcher = target ? target->transform() : transform();
    const vec3 forward = watcher->forward();
    const quat heading = lookRotation(vec3(forward.x, 0, forward.z));
    const vec3 origin = transform()->position();
    PhysicsWorld* world = engine().service<PhysicsWorld>();
    for (size_t i = 0; i < directions_.size(); ++i) {
        float reach = vision_range;
        if (world)
            if (auto hit = world->raycast(origin, heading * directions_[i], vision_range, obstacle_mask,
                                          QueryTriggers::Ignore))
                reach = hit->distance;
        distances_[i] = reach;
    }
    BuildMeshes();
}

void VisionCone::BuildMeshes() {
    Transform* watcher = target ? target->transform() : transform();
    const vec3 forward = watcher->forward();
    const quat heading = lookRotation(vec3(forward.x, 0, forward.z));
    vec3 origin = transform()->position();
    origin.y = watcher->position().y + kFloorLift + 0.001f * float(sort_order);
    const Transform& self = *transform();
    const size_t n = directions_.size();
    const bool twoLevels = show_two_levels && farMesh_;

    auto& positions = mesh->editPositions();
    auto& colors = mesh->editColors();
    auto& indices = mesh->editIndices();
    positions[0] = self.inverseTransformPoint(origin);
    colors[0] = kNearCentre;
    for (size_t i = 0; i < n; ++i) {
        const vec3 dir = heading * directions_[i];
        const float nearReach = twoLevels ? std::min(distances_[i], vision_near_range) : distances_[i];
        positions[i + 1] = self.inverseTransformPoint(origin + dir * nearReach);
        colors[i + 1] = kNearEdge;
        if (i + 1 < n) {
            indices[i * 3] = 0;
            indices[i * 3 + 1] = uint32_t(i + 1);
            indices[i * 3 + 2] = uint32_t(i + 2);
        }
    }
    mesh->commit();
    if (!twoLevels) return;

    auto& farPositions = farMesh_->editPositions();
    auto& farColors = farMesh_->editColors();
    auto& farIndices = farMesh_->editIndices();
    const Transform& farSelf = *render_far->transform();
    for (size_t i = 0; i < n; ++i) {
        const vec3 dir = heading * directions_[i];
        const float inner = std::min(distances_[i], vision_near_range);
        farPositions[i * 2] = farSelf.inverseTransformPoint(origin + dir * inner);
        farPositions[i * 2 + 1] = farSelf.inverseTransformPoint(origin + dir * distances_[i]);
        farColors[i * 2] = kFarInner;
        farColors[i * 2 + 1] = kFarOuter;
        if (i + 1 < n) {
            const auto a = uint32_t(i * 2), b = a + 1, c = a + 2, d = a + 3;
            uint32_t* quad = &farIndices[i * 6];
            quad[0] = a, quad[1] = b, quad[2] = d;
            quad[3] = a, quad[4] = d, quad[5] = c;
        }
    }
    farMesh_->commit();
}
