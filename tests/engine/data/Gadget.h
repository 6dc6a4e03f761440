#pragma once
// Gadget: a test component with a field of every kind files can hold.

#include "engine/core/Reflect.h"
#include "engine/data/AssetRef.h"
#include "engine/data/AudioClip.h"
#include "engine/data/Material.h"
#include "engine/data/PersistentEvent.h"
#include "engine/data/Sprite.h"
#include "engine/data/TemplateRef.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace test {

enum class Mood { Calm, Angry, Sleepy };

// A plain record, as the shop's price entries are.
struct Price {
    std::string key;
    int price = 0;
    engine::Ref<engine::Transform> point;
};

class Gadget;

// A record holding a reference, as the sprite entries of the atlas loader do.
struct Slot {
    std::string spriteName;
    engine::Ref<Gadget> target;
};

class Gadget : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    std::optional<std::string> hatkey;
    engine::vec2 size{0};
    engine::vec3 offset{0};
    engine::quat turn{1, 0, 0, 0};
    engine::Color tint;
    Mood mood = Mood::Calm;
    engine::LayerMask mask;
    std::vector<int> numbers;
    std::array<float, 3> weights{};
    Price price;
    std::vector<Price> prices;
    std::array<Slot, 2> slots;
    engine::Ref<engine::GameObject> other;
    engine::Ref<engine::Transform> point;
    engine::Ref<Gadget> peer;
    std::vector<engine::Ref<engine::Transform>> points;
    engine::TemplateRef prefab;
    std::vector<engine::TemplateRef> prefabs;
    engine::AssetRef<engine::AudioClip> clipRef;
    std::shared_ptr<const engine::Material> material;
    std::shared_ptr<const engine::Sprite> icon;
    engine::PersistentEvent<> onClick;
    engine::PersistentEvent<int> onScore;

    // Listener methods.
    void ping() { ++pings; }
    void add(int n) { total += n; }
    void name(std::string s) { said = std::move(s); }
    void boom() { throw std::runtime_error("boom"); }
    static void bump() { ++bumps; }

    int pings = 0;      // not a field
    int total = 0;
    std::string said;
    static inline int bumps = 0;
};

// A second component, for references by type and for "did you mean".
class Marker : public engine::Component {
public:
    int value = 0;
};

// Registers Mood, Price, Slot, Gadget and Marker, once per program.
void registerGadgetTypes();

}  // namespace test
