#pragma once
// NodeScript: one node of a route car's path. It says how the car drives
// the stretch towards it (Speed), whether the path curves round it and
// whether the car waits here. The curve's ends (CurveStartPoint,
// CurveEndPoint) are worked out by the scene tool from EntryDistance and
// ExitDistance when the path is laid out; the follower only reads them.

#include "engine/core/Reflect.h"
#include "enemies/NodeListClass.h"

class NodeScript : public engine::Component {
public:
    bool CurvePoint = false;      // the path curves round this node
    bool StopPoint = false;       // the car waits here
    bool SmoothStopping = false;  // the car slows into this stop and speeds up after it
    float StopTime = 1;           // seconds of waiting, scaled time
    float EntryDistance = 2;      // metres before the node where its curve starts (layout only)
    float ExitDistance = 2;       // metres after the node where its curve ends (layout only)
    float Speed = 15;             // units per second on the stretch towards this node
    engine::Ref<engine::GameObject> BefNode;  // the node before this one
    engine::Ref<engine::GameObject> AftNode;  // the node after this one
    engine::vec3 CurveStartPoint{0};          // where the curve round this node begins
    engine::vec3 CurveEndPoint{0};            // where it ends
    engine::Ref<engine::GameObject> Car;      // the object holding the CarPath
    NodeListClass ThisNodeClass;              // this node's entry

    // Registers at creation, so that every path finds its nodes' entries
    // filled whatever order the objects start in.
    void awake() override;
};

template <>
inline void engine::registerType<NodeScript>() {
    engine::reflect<NodeScript>("NodeScript")
        .field("CurvePoint", &NodeScript::CurvePoint)
        .field("StopPoint", &NodeScript::StopPoint)
        .field("SmoothStopping", &NodeScript::SmoothStopping)
        .field("StopTime", &NodeScript::StopTime)
        .field("EntryDistance", &NodeScript::EntryDistance)
        .field("ExitDistance", &NodeScript::ExitDistance)
        .field("Speed", &NodeScript::Speed)
        .field("BefNode", &NodeScript::BefNode)
        .field("AftNode", &NodeScript::AftNode)
        .field("CurveStartPoint", &NodeScript::CurveStartPoint)
        .field("CurveEndPoint", &NodeScript::CurveEndPoint)
        .field("Car", &NodeScript::Car)
        .field("ThisNodeClass", &NodeScript::ThisNodeClass);
}
