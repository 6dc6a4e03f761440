#pragma once
// VisionCone: draws a watcher's sight on the floor as a translucent fan, a
// near part and a far part, each ray cut short where it meets a wall. The
// ray directions are computed once; the rays are cast again every
// refresh_rate seconds and the fan is rewritten in place, without
// allocating. The cone is a child of its watcher and turns with it.
//
// Colour is not the only thing that shows the cone: the near part is drawn
// in stripes (wedges of kStripeRays rays, bright and faint by turns), the
// far part as a faint band with a dotted outer edge. The colours come from
// the palette PlayOptions.conePalette picks (ConePalette.h), applied to
// materials of the cone's own that keep the scene materials' opacity; a
// change of the setting shows at the next frame.

#include "engine/core/Reflect.h"
#include "engine/data/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <vector>

class EnemyVision;

class VisionCone : public engine::Component {
public:
    engine::Ref<EnemyVision> target;  // the vision component it shows
    float vision_angle = 30;          // full opening angle, degrees; copied from target
    float vision_range = 10;          // far edge, units; copied from target
    float vision_near_range = 5;      // edge of the near part, units; copied from target
    engine::LayerMask obstacle_mask;  // layers that cut the rays short (walls)
    bool show_two_levels = true;      // draw the far part apart from the near part
    std::shared_ptr<const engine::Material> cone_material;      // the near part (or the whole fan)
    std::shared_ptr<const engine::Material> cone_far_material;  // the far part
    int sort_order = 0;               // lifts the fan by 1 mm per step so overlapping cones do not flicker
    float precision = 1;              // rays per degree of opening (at least 3 rays)
    float refresh_rate = 0.1f;        // seconds between ray casts; 0 or less: every frame
    engine::Ref<engine::MeshRenderer> render;      // draws mesh; its own object's when empty
    std::shared_ptr<engine::Mesh> mesh;            // the near fan (the whole fan with one level); built at run time
    engine::Ref<engine::MeshRenderer> render_far;  // draws the far part; a child is made when empty
    int palette = 0;                  // the palette shown (PlayOptions.conePalette)
    engine::Color near_color;         // the near part's colour from it
    engine::Color far_color;          // the far part's colour from it
    int stripes = 0;                  // stripes drawn in the near part at the last refresh
    int dots = 0;                     // dots drawn on the far part's edge at the last refresh

    // Rays per stripe of the near part and per dot of the far edge.
    static constexpr int kStripeRays = 2;

    void start() override;
    void update() override;

    // Casts the rays and rewrites the fan now.
    void Refresh();
    // Distance each ray reaches, from one edge of the cone to the other.
    const std::vector<float>& RayDistances() const { return distances_; }

private:
    void PrecomputeRays();
    void BuildMeshes();
    void applyPalette(int index);

    std::vector<engine::vec3> directions_;  // unit ray directions in the watcher's flat frame
    std::vector<float> distances_;          // what each ray reached at the last refresh
    std::shared_ptr<engine::Mesh> farMesh_;
    std::shared_ptr<engine::Material> nearMaterial_, farMaterial_;  // the palette's colours
    float refreshTimer_ = 0;
    bool refreshed_ = false;
};

// EnemyVision is needed whole for the reference field below.
#include "enemies/EnemyVision.h"

template <>
inline void engine::registerType<VisionCone>() {
    engine::reflect<VisionCone>("VisionCone")
        .field("target", &VisionCone::target)
        .field("vision_angle", &VisionCone::vision_angle)
        .field("vision_range", &VisionCone::vision_range)
        .field("vision_near_range", &VisionCone::vision_near_range)
        .field("obstacle_mask", &VisionCone::obstacle_mask)
        .field("show_two_levels", &VisionCone::show_two_levels)
        .field("cone_material", &VisionCone::cone_material)
        .field("cone_far_material", &VisionCone::cone_far_material)
        .field("sort_order", &VisionCone::sort_order)
        .field("precision", &VisionCone::precision)
        .field("refresh_rate", &VisionCone::refresh_rate)
        .field("render", &VisionCone::render)
        .field("render_far", &VisionCone::render_far)
        .field("palette", &VisionCone::palette)
        .field("near_color", &VisionCone::near_color)
        .field("far_color", &VisionCone::far_color)
        .field("stripes", &VisionCone::stripes)
        .field("dots", &VisionCone::dots);
}
