#pragma once
// RoomLoads: the template loads of one furnishing shop. Each loadmodel
// starts a new generation; a load that completes after a newer one has
// started is stale and ignored, so the room never shows an older chair over
// a newer one, or a plant twice. The handles are given back when the shop
// goes.

#include "engine/data/AssetCatalogue.h"
#include "engine/data/ObjectTemplate.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace shop {

class RoomLoads {
public:
    using Handle = engine::AssetHandle<engine::ObjectTemplate>;

    // Starts a new generation; loads of older ones are stale from now on.
    unsigned begin() { return ++generation_; }
    bool current(unsigned generation) const { return generation == generation_; }
    // Starts loading key and keeps its handle until releaseAll.
    Handle load(engine::AssetCatalogue& catalogue, const std::string& key);
    void releaseAll();

private:
    unsigned generation_ = 0;
    std::vector<Handle> handles_;
};

// A copy of loaded at point's position and rotation, as point's child.
engine::GameObject* place(engine::Scene& scene, const engine::ObjectTemplate& loaded, engine::Transform* point);
// Removes a room copy: switched off now, destroyed at the end of the frame.
void remove(engine::GameObject* copy);

}  // namespace shop
