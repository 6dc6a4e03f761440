#pragma once
// CarPath: drives a route car along a chain of nodes (each with a
// NodeScript). Before the first frame it samples the path once into points
// (straight through ordinary nodes, a quadratic curve round curve nodes),
// then, once per physics step, moves the car towards the next point at the
// speed of the node it is heading for and turns it towards that point.
// Stop nodes make it wait; smooth stops slow it into the stop and speed it
// up after. The speeds are read anew every step, so another component can
// halt the car by zeroing a node's Speed.

#include "engine/core/Reflect.h"
#include "enemies/NodeListClass.h"

#include <vector>

class NodeScript;

class CarPath : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> Nodes;  // the nodes in driving order
    std::vector<NodeListClass> NodesProperties;          // one entry per node; filled at set-up when empty
    float RotationSpeed = 50;      // turning rate factor; replaced by the speed tier
    int NumberOfTurnPoints = 100;  // points sampled along each curve node
    float NodeThreshold = 0.25f;   // metres at which a point counts as reached; replaced by the speed tier
    bool Repeat = true;            // drive the path again after its last point
    bool ReverseDirections = false;        // drive the sampled points backwards
    bool SingleSpeedForAllNodes = false;   // after a smooth stop or start, restore SingleSpeed
    float SingleSpeed = 0;                 // see above
    engine::Ref<engine::GameObject> NodeParent;  // parent whose children are the nodes
    std::vector<engine::vec3> points;            // the sampled path
    float OriginalSpeed = 0;                     // a node's speed kept during a smooth stop or start

    void start() override;

    // Nodes = the children of NodeParent, in child order.
    void rebuildNodes();
    // Threshold and turning rate from the mean node speed (the speed tier).
    void applySpeedTier();
    // points from the nodes, reversed when ReverseDirections.
    void buildPoints();

    engine::Routine Following();

private:
    NodeScript* nodeAt(int n) const;
    // Fraction of the stretch from node n - 1 to node n that the car has driven.
    float stretchFraction(int n) const;
    void restoreSpeed(NodeScript& node) const;
    void turnTowards(size_t i, float dt);
};

template <>
inline void engine::registerType<CarPath>() {
    engine::reflect<CarPath>("CarPath")
        .field("Nodes", &CarPath::Nodes)
        .field("NodesProperties", &CarPath::NodesProperties)
        .field("RotationSpeed", &CarPath::RotationSpeed)
        .field("NumberOfTurnPoints", &CarPath::NumberOfTurnPoints)
        .field("NodeThreshold", &CarPath::NodeThreshold)
        .field("Repeat", &CarPath::Repeat)
        .field("ReverseDirections", &CarPath::ReverseDirections)
        .field("SingleSpeedForAllNodes", &CarPath::SingleSpeedForAllNodes)
        .field("SingleSpeed", &CarPath::SingleSpeed)
        .field("NodeParent", &CarPath::NodeParent)
        .field("points", &CarPath::points)
        .field("OriginalSpeed", &CarPath::OriginalSpeed);
}
