#pragma once
// test: marks a scene object and carries a text; no behaviour.

#include "engine/core/Reflect.h"

#include <string>

class test : public engine::Component {
public:
    std::string message;  // a note, empty unless the scene sets one
};

template <>
inline void engine::registerType<test>() {
    engine::reflect<test>("test")
        .field("message", &test::message);
}
