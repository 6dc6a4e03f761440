#pragma once
// Selector: finds what a scenario line names in the running game.
//
//   Canvas/Result/CoinText            an object by path from its scene root
//   #GameController                   the first active object carrying the component
//   #chapter1Loader[level=1]          ... whose field equals the value
//   StaticValues                      a registered static record
// then a dot path through fields and the references they hold:
//   #GameController.CoinText.text, Canvas/Menu.active, #Rat.transform.position,
//   #Spawner.cars[2].speed, #Spawner.cars.count
// On an object a name is tried as: a property (active, activeInHierarchy,
// name, tag, layer, position, localPosition, rotation, localRotation,
// localScale, childCount), a component type, a field of one of its
// components, then a child object.

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"

#include <functional>
#include <string>

namespace engine {

struct SelectorError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a selector leads to.
struct Selected {
    enum class Kind { Object, Component, Static, Field, Property };
    Kind kind = Kind::Object;
    GameObject* object = nullptr;
    Component* component = nullptr;
    const TypeInfo* type = nullptr;      // component or static record
    const FieldType* fieldType = nullptr;
    const FieldInfo* field = nullptr;    // a registered field: its flags
    void* address = nullptr;             // the field's storage
    std::function<Json()> get;           // properties
    std::function<void(const Json&)> set;

    Json read() const;
    // What dump prints: fields in declaration order, floats in shortest form.
    nlohmann::ordered_json dump() const;
    // Writes value into a field or property; references may name a selector.
    void write(const Json& value, Engine& engine) const;
};

class Selector {
public:
    explicit Selector(Engine& engine) : engine_(engine) {}

    // Throws SelectorError naming the part that led nowhere.
    Selected resolve(const std::string& selector) const;
    // Only the object or component part, for click and tap.
    GameObject* object(const std::string& selector) const;

private:
    Selected start(const std::string& head) const;
    Selected step(const Selected& from, const std::string& name) const;
    GameObject* findByType(const TypeInfo& type, const std::string& field, const Json& value) const;

    Engine& engine_;
};

// Equality as scenario checks mean it: numbers within a relative 1e-5,
// lists element by element.
bool scenarioEqual(const Json& a, const Json& b);

}  // namespace engine
