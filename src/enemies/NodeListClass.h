#pragma once
// NodeListClass: one node of a car's path and the speed it had when the
// path was set up, as a plain pair kept in CarPath.NodesProperties and in
// each node's NodeScript.ThisNodeClass.

#include "engine/core/Reflect.h"

struct NodeListClass {
    engine::Ref<engine::GameObject> Node;  // the node's object
    float Speed = 0;                       // units per second, as recorded by the node
};

template <>
inline void engine::registerType<NodeListClass>() {
    engine::reflectRecord<NodeListClass>("NodeListClass")
        .field("Node", &NodeListClass::Node)
        .field("Speed", &NodeListClass::Speed);
}
