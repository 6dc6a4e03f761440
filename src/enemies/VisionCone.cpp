/*
 * Turns ray casts into one or two triangle meshes. start makes the meshes and materials, lays out
 * the rays once and draws the first fan; after that update follows the palette setting and calls
 * Refresh when its timer is due. Refresh fills distances_ from the physics world and hands over to
 * BuildMeshes, which reads directions_ and distances_ as pairs of neighbouring rays.
 * PrecomputeRays sizes both vectors and the mesh buffers together, and BuildMeshes writes by index
 * without checking, so their lengths must stay in step.
 */
#include "enemies/VisionCone.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "enemies/ConePalette.h"
#include "state/PlayOptions.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr float kFloorLift = 0.02f;  // above the watcher's feet, so the floor does not hide the fan
// Opacity of the parts, times the material's: the near part's stripes
// bright and faint by turns, the far part's band, its edge's dots.
constexpr Color kStripeCentre{1, 1, 1, 0.9f};
constexpr Color kStripeEdge{1, 1, 1, 0.75f};
constexpr Color kGapCentre{1, 1, 1, 0.35f};
constexpr Color kGapEdge{1, 1, 1, 0.28f};
constexpr Color kFarInner{1, 1, 1, 0.45f};
constexpr Color kFarOuter{1, 1, 1, 0.15f};
constexpr Color kDot{1, 1, 1, 1};
constexpr Color kNoDot{1, 1, 1, 0};
constexpr float kEdgeWidth = 0.45f;  // metres of the dotted edge, at most
// Material opacity when the scene gives the cone none.
constexpr float kNearOpacity = 0.45f;
constexpr float kFarOpacity = 0.3f;

// Vertices and indices per segment (two neighbouring rays): the near part
// a triangle, the far part a band quad and an edge quad, each with its own
// vertices so that stripes and dots have sharp borders.
constexpr size_t kNearVertices = 3, kFarVertices = 8, kFarIndices = 12;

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
    // A copy, because applyPalette overwrites its colour and cone_material may be shared. Of the
    // fallback's white only the opacity lasts.
    nearMaterial_ = std::make_shared<Material>(cone_material ? *cone_material : Material{"", Color(1, 1, 1, kNearOpacity), nullptr});
    nearMaterial_->transparent = true;
    render->setMaterial(nearMaterial_);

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
        // Without a far material of its own the far part copies the near one, opacity included.
        const auto& source = cone_far_material ? cone_far_material : cone_material;
        farMaterial_ = std::make_shared<Material>(source ? *source : Material{"", Color(1, 1, 1, kFarOpacity), nullptr});
        farMaterial_->transparent = true;
        render_far->setMaterial(farMaterial_);
    }
    // The order matters: applyPalette colours only materials that exist, PrecomputeRays sizes the
    // meshes made above, and Refresh needs the ray directions and the sized buffers.
    applyPalette(PlayOptions::conePalette);
    PrecomputeRays();
    Refresh();
}

void VisionCone::PrecomputeRays() {
    // One ray more than there are steps, so both edges of the cone get a ray: 30 degrees at
    // precision 1 gives 31 rays and 30 segments. The minimum of 3 also keeps rays - 1 above zero
    // for the division below.
    const int rays = std::max(3, int(std::ceil(std::max(vision_angle, 0.0f) * std::max(precision, 0.0f))) + 1);
    directions_.resize(size_t(rays));
    distances_.assign(size_t(rays), vision_range);
    for (int i = 0; i < rays; ++i) {
        // Angles run evenly from minus half to plus half the opening, with 0 along +z: for 30
        // degrees and 31 rays, ray 0 is at -15, ray 15 at 0 and ray 30 at 15.
        const float a = glm::radians(-vision_angle / 2 + vision_angle * float(i) / float(rays - 1));
        directions_[size_t(i)] = vec3(std::sin(a), 0, std::cos(a));
    }
    const size_t segments = directions_.size() - 1;
    shape(*mesh, segments * kNearVertices, segments * 3);
    if (show_two_levels && farMesh_) shape(*farMesh_, segments * kFarVertices, segments * kFarIndices);
}

void VisionCone::applyPalette(int index) {
    // An index outside the list takes the nearest entry, so -1 shows palette 0.
    palette = std::clamp(index, 0, int(kConePalettes.size()) - 1);
    const ConeColours& colours = kConePalettes[size_t(palette)];
    near_color = colours.near;
    far_color = colours.far;
    // The palette gives the hue; the scene's materials keep their opacity.
    if (nearMaterial_) nearMaterial_->color = Color(near_color.r, near_color.g, near_color.b, nearMaterial_->color.a);
    if (farMaterial_) farMaterial_->color = Color(far_color.r, far_color.g, far_color.b, farMaterial_->color.a);
}

void VisionCone::update() {
    if (palette != PlayOptions::conePalette) applyPalette(PlayOptions::conePalette);
    // Refresh sets the timer back to 0 and drops any excess: with frames of 0.04 s and a
    // refresh_rate of 0.1 the fan is redrawn every third frame, after 0.12 s.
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
    // Rays start at the cone's own position and height, while BuildMeshes draws the fan at the
    // watcher's feet, so walls are tested at this height and not at the floor.
    const vec3 origin = transform()->position();
    PhysicsWorld* world = engine().service<PhysicsWorld>();
    for (size_t i = 0; i < directions_.size(); ++i) {
        float reach = vision_range;
        // Without a physics world, or without a hit, the ray keeps the full vision_range.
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
    // Only the height is replaced. A sort_order of 3 puts the fan 0.023 above the watcher's
    // position.
    origin.y = watcher->position().y + kFloorLift + 0.001f * float(sort_order);
    const Transform& self = *transform();
    const size_t n = directions_.size();
    const bool twoLevels = show_two_levels && farMesh_;

    auto& positions = mesh->editPositions();
    auto& colors = mesh->editColors();
    auto& indices = mesh->editIndices();
    // Points are worked out in world space and stored in the cone's local space, so its own tilt,
    // height and scale cancel out when the mesh is drawn.
    const vec3 centre = self.inverseTransformPoint(origin);
    // Segments 0 and 1 are bright, 2 and 3 faint, and so on.
    auto stripe = [](size_t segment) { return (segment / kStripeRays) % 2 == 0; };
    stripes = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        const bool bright = stripe(i);
        // Counts a stripe at its first segment only: 30 segments make 15 groups, 8 of them bright.
        stripes += bright && (i == 0 || !stripe(i - 1));
        const size_t v = i * kNearVertices;
        positions[v] = centre;
        colors[v] = bright ? kStripeCentre : kGapCentre;
        for (size_t k = 0; k < 2; ++k) {
            // With two levels the near part ends at vision_near_range or at a closer wall; with
            // one level it runs the ray's whole length.
            const float reach = twoLevels ? std::min(distances_[i + k], vision_near_range) : distances_[i + k];
            positions[v + 1 + k] = self.inverseTransformPoint(origin + heading * directions_[i + k] * reach);
            colors[v + 1 + k] = bright ? kStripeEdge : kGapEdge;
        }
        indices[i * 3] = uint32_t(v);
        indices[i * 3 + 1] = uint32_t(v + 1);
        indices[i * 3 + 2] = uint32_t(v + 2);
    }
    mesh->commit();
    // Reset before the early return, so a fan with one level reports no dots.
    dots = 0;
    if (!twoLevels) return;

    auto& farPositions = farMesh_->editPositions();
    auto& farColors = farMesh_->editColors();
    auto& farIndices = farMesh_->editIndices();
    // The far mesh has its own transform, as render_far may be any object the scene supplies.
    const Transform& farSelf = *render_far->transform();
    for (size_t i = 0; i + 1 < n; ++i) {
        const bool dot = stripe(i);
        dots += dot && (i == 0 || !stripe(i - 1));
        const size_t v = i * kFarVertices;
        for (size_t k = 0; k < 2; ++k) {
            const vec3 dir = heading * directions_[i + k];
            const float inner = std::min(distances_[i + k], vision_near_range);
            const float outer = distances_[i + k];
            // The dotted edge takes 0.45 m but at most 30% of the far part. With near range 5, a
            // ray reaching 10 has its edge from 9.55, and one stopped at 6 has it from 5.7. A wall
            // at 3 makes inner, edge and outer all 3, so the far part shrinks to nothing there.
            const float edge = std::max(inner, outer - std::min(kEdgeWidth, (outer - inner) * 0.3f));
            // The band from the near part's end to the edge, then the edge.
            farPositions[v + k * 2] = farSelf.inverseTransformPoint(origin + dir * inner);
            farPositions[v + k * 2 + 1] = farSelf.inverseTransformPoint(origin + dir * edge);
            farPositions[v + 4 + k * 2] = farSelf.inverseTransformPoint(origin + dir * edge);
            farPositions[v + 4 + k * 2 + 1] = farSelf.inverseTransformPoint(origin + dir * outer);
            farColors[v + k * 2] = kFarInner;
            farColors[v + k * 2 + 1] = kFarOuter;
            farColors[v + 4 + k * 2] = dot ? kDot : kNoDot;
            farColors[v + 4 + k * 2 + 1] = dot ? kDot : kNoDot;
        }
        uint32_t* quad = &farIndices[i * kFarIndices];
        for (uint32_t q = 0; q < 2; ++q) {
            // In each quad a and b are the inner and outer points of ray i, c and d those of ray i
            // + 1. The triangles a-b-d and a-d-c share the diagonal; for segment 0 the band is
            // 0-1-3 and 0-3-2, the edge 4-5-7 and 4-7-6.
            const auto a = uint32_t(v + q * 4), b = a + 1, c = a + 2, d = a + 3;
            quad[q * 6 + 0] = a, quad[q * 6 + 1] = b, quad[q * 6 + 2] = d;
            quad[q * 6 + 3] = a, quad[q * 6 + 4] = d, quad[q * 6 + 5] = c;
        }
    }
    farMesh_->commit();
}
