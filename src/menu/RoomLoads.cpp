/*
 * Loads furnishing templates and puts their copies into a room or takes them out. The load handles
 * gather in handles_ across generations until releaseAll() gives them back together.
 */
#include "menu/RoomLoads.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace shop {

RoomLoads::Handle RoomLoads::load(engine::AssetCatalogue& catalogue, const std::string& key) {
    Handle h = catalogue.load<engine::ObjectTemplate>(key);
    handles_.push_back(h);
    return h;
}

void RoomLoads::releaseAll() {
    for (auto& h : handles_)
        if (h.isValid()) h.release();
    handles_.clear();
}

engine::GameObject* place(engine::Scene& scene, const engine::ObjectTemplate& loaded, engine::Transform* point) {
    // An item without a point is instantiated with no position or parent of its own.
    if (!point) return loaded.instantiate(scene);
    return loaded.instantiate(scene, point->position(), point->rotation(), point);
}

void remove(engine::GameObject* copy) {
    if (!copy) return;
    // Switched off first, since destruction waits for the end of the frame and the copy would
    // otherwise show beside its replacement.
    copy->setActive(false);
    copy->engine().destroy(copy);
}

}  // namespace shop
