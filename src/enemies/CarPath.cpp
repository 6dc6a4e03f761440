/*
 * Drives a car along points derived from its nodes, one physics step at a time. start() first
 * picks the reach distance and turning rate from the average node speed, then builds the points,
 * with curve nodes sampled into several, and then starts Following(). That routine walks the
 * points and keeps a separate node counter, which moves on when a point coincides with a node. The
 * counted node supplies the speed, and smooth stops and starts write their ramp into its Speed
 * field for a while, with OriginalSpeed holding the value to put back.
 */
#include "enemies/CarPath.h"

#include "enemies/NodeScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>

using namespace engine;

namespace {

// Squared distance under which a path point is taken to be a node's place.
constexpr float kSamePlace = 1e-10f;
// A smooth stop ends once the node's speed has fallen this low.
constexpr float kStoppedSpeed = 0.05f;
// The speed a car pulls away at after a smooth stop.
constexpr float kPullAwaySpeed = 2;

// A quaternion and its negative are the same rotation, so flipping on a negative dot product takes
// the shorter way round. The weighted sum is not of unit length and has to be normalized.
quat blend(quat from, quat to, float t) {
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

}  // namespace

void CarPath::start() {
    // A list that is already filled is kept as it is; nodes that are null or have no NodeScript
    // add nothing.
    if (NodesProperties.empty())
        for (const Ref<GameObject>& node : Nodes)
            if (auto* script = node ? node->getComponent<NodeScript>() : nullptr)
                NodesProperties.push_back(script->ThisNodeClass);
    applySpeedTier();
    buildPoints();
    if (Nodes.size() < 2) {
        log().info("Too few nodes to follow");
        return;
    }
    startRoutine(Following());
}

// Takes the direct children in their order. The list is cleared first, so without a NodeParent it
// ends up empty.
void CarPath::rebuildNodes() {
    Nodes.clear();
    if (!NodeParent) return;
    Transform& parent = NodeParent->transform();
    for (int i = 0; i < parent.childCount(); ++i) Nodes.push_back(parent.child(i)->gameObject());
}

// Nodes without a NodeScript are left out of the average. Speeds of 10, 20 and 30 average 20,
// which is not below 20, so the next row applies: threshold 0.95 and rotation 100.
void CarPath::applySpeedTier() {
    float sum = 0;
    int count = 0;
    for (int n = 0; n < int(Nodes.size()); ++n)
        if (NodeScript* node = nodeAt(n)) {
            sum += node->Speed;
            ++count;
        }
    if (count == 0) return;
    const float a = sum / float(count);
    // The first row whose limit lies above the average wins, so rows must stay in ascending order.
    // A negative threshold marks the row that changes nothing.
    struct Tier { float below, threshold, rotation; };
    // 12 to 20, the usual town speeds, keep the values set on the component.
    static constexpr Tier tiers[] = {{12, 0.35f, 30}, {20, -1, -1}, {50, 0.95f, 100},
                                     {100, 1.35f, 120}, {200, 1.55f, 150}, {300, 2.75f, 250}};
    for (const Tier& t : tiers)
        if (a < t.below) {
            if (t.threshold < 0) return;
            NodeThreshold = t.threshold;
            RotationSpeed = t.rotation;
            return;
        }
    // Reached for averages of 300 and more.
    NodeThreshold = 2.5f;
    RotationSpeed = 350;
}

void CarPath::buildPoints() {
    points.clear();
    for (int n = 0; n < int(Nodes.size()); ++n) {
        if (!Nodes[size_t(n)]) continue;
        const vec3 at = Nodes[size_t(n)]->transform().position();
        NodeScript* node = nodeAt(n);
        if (!node || !node->CurvePoint) {
            points.push_back(at);
            continue;
        }
        // At least one point per curve, so that its node can still be matched in Following().
        const int count = std::max(NumberOfTurnPoints, 1);
        for (int j = 0; j < count; ++j) {
            // Five points give t = 0, 0.25, 0.5, 0.75 and 1. A single point would divide by zero,
            // so it takes t = 1, the curve's end, which is the place Following() looks for.
            const float t = count == 1 ? 1.0f : float(j) / float(count - 1);
            const float u = 1 - t;
            // A quadratic Bezier curve with the node as control point: at t = 0.5 the weights are
            // 0.25, 0.5 and 0.25, so the car is drawn towards the node without passing through it
            // in general.
            points.push_back(u * u * node->CurveStartPoint + 2 * t * u * at + t * t * node->CurveEndPoint);
        }
    }
    if (ReverseDirections) std::reverse(points.begin(), points.end());
}

// Accepts any index, so callers can ask for the node before the first one and get null.
NodeScript* CarPath::nodeAt(int n) const {
    if (n < 0 || n >= int(Nodes.size()) || !Nodes[size_t(n)]) return nullptr;
    return Nodes[size_t(n)]->getComponent<NodeScript>();
}

// How far the car is from node n - 1, as a share of the straight distance to node n: 4 units out
// of 10 give 0.4. The first node has no stretch before it and gives 0, as do two nodes in the same
// place.
float CarPath::stretchFraction(int n) const {
    if (n <= 0 || n >= int(Nodes.size()) || !Nodes[size_t(n - 1)] || !Nodes[size_t(n)]) return 0;
    const vec3 from = Nodes[size_t(n - 1)]->transform().position();
    const float length = glm::distance(from, Nodes[size_t(n)]->transform().position());
    if (length < 1e-6f) return 0;
    return std::min(1.0f, glm::distance(from, transform()->position()) / length);
}

void CarPath::restoreSpeed(NodeScript& node) const {
    node.Speed = SingleSpeedForAllNodes ? SingleSpeed : OriginalSpeed;
}

void CarPath::turnTowards(size_t i, float dt) {
    Transform& self = *transform();
    vec3 d = points[i] - self.position();
    // On the point itself there is no direction to it, so the car already turns to the following
    // point; at the last one it keeps its heading.
    if (glm::length(d) < 1e-5f) {
        if (i + 1 >= points.size()) return;
        d = points[i + 1] - self.position();
        if (glm::length(d) < 1e-5f) return;
    }
    // Straight up or down has no heading to turn to.
    if (glm::length(vec3(d.x, 0, d.z)) < 1e-6f) return;
    // With a step of 0.02 s, a RotationSpeed of 30 covers 0.6 of the remaining turn, and from 50
    // upwards the cap makes the car face its direction at once.
    self.setRotation(blend(self.rotation(), lookRotation(d), std::min(1.0f, RotationSpeed * dt)));
}

Routine CarPath::Following() {
    for (;;) {
        int n = 0;
        bool waited = false;  // this pass has let a physics step go by
        for (size_t i = 0; i < points.size(); ++i) {
            const vec3 p = points[i];
            NodeScript* cur = nodeAt(n);
            bool stopping = false, accelerating = false;
            // Stopping is tested first, so a smooth stop that follows another one brakes and does
            // not run the pull-away ramp.
            if (cur && cur->StopPoint && cur->SmoothStopping) {
                stopping = true;
                OriginalSpeed = cur->Speed;
            } else if (NodeScript* before = nodeAt(n - 1); cur && before && before->StopPoint && before->SmoothStopping) {
                accelerating = true;
                OriginalSpeed = cur->Speed;
                cur->Speed = kPullAwaySpeed;
            }
            Transform& self = *transform();
            while (glm::distance(self.position(), p) > NodeThreshold) {
                const float dt = float(time().fixedDeltaTime);
                const float speed = cur ? cur->Speed : 0;
                self.setPosition(moveTowards(self.position(), p, dt * speed));
                turnTowards(i, dt);
                if (stopping) {
                    if (cur->Speed > kStoppedSpeed) {
                        // From a speed of 10, a fraction of 0.8 leaves 2. The ramp is worked out
                        // from OriginalSpeed and not from the current speed, so the reductions do
                        // not pile up from step to step.
                        cur->Speed = OriginalSpeed * (1 - stretchFraction(n));
                    } else {
                        restoreSpeed(*cur);
                        // Braking may end short of the point; leaving the loop counts it as
                        // reached, since a car this slow would hardly get closer.
                        break;
                    }
                }
                if (accelerating) {
                    if (cur->Speed < OriginalSpeed) {
                        // With an OriginalSpeed of 10, half the stretch gives 2 + 0.5 * 8 = 6, and
                        // the full stretch gives 10.
                        cur->Speed = kPullAwaySpeed + stretchFraction(n) * (OriginalSpeed - kPullAwaySpeed);
                    } else {
                        restoreSpeed(*cur);
                        break;
                    }
                }
                // One move per physics step, matching the fixedDeltaTime used above; without the
                // wait the whole stretch would be covered at once.
                co_await nextPhysicsStep();
                waited = true;
            }
            if (stopping && cur->Speed != OriginalSpeed) cur->Speed = OriginalSpeed;
            // A car that reaches the point before its ramp is done would
            // otherwise leave the node a little slower on every lap.
            if (accelerating && cur->Speed != OriginalSpeed) restoreSpeed(*cur);
            // Finds the node this point belongs to. Points inside a curve normally match none, so
            // n and its speed hold until the curve's end. The comparison uses the nodes' present
            // positions, so a node moved after buildPoints() no longer matches its old point.
            for (int k = 0; k < int(Nodes.size()); ++k) {
                if (!Nodes[size_t(k)]) continue;
                NodeScript* node = nodeAt(k);
                const vec3 place = Nodes[size_t(k)]->transform().position();
                // An ordinary node's curve end is never set, so only curve nodes are matched by it.
                const bool here = glm::dot(place - p, place - p) < kSamePlace ||
                                  (node && node->CurvePoint &&
                                   glm::dot(node->CurveEndPoint - p, node->CurveEndPoint - p) < kSamePlace);
                if (!here) continue;
                // Stops at the last node, so any points left over keep using its speed.
                if (n < int(Nodes.size()) - 1) ++n;
                if (node && node->StopPoint) {
                    // The wait comes from the matched node k, while the speed comes from node n,
                    // which has just moved on.
                    co_await waitSeconds(node->StopTime);
                    waited = true;
                }
                break;
            }
        }
        if (!Repeat) co_return;
        // A path whose points all lie within reach would otherwise go round
        // and round inside one step and hang the game.
        if (!waited) co_await nextPhysicsStep();
    }
}
