/*
 * Keeps queues of ready copies, filled at construction, so that pieces can be reused while the
 * street runs. The Get methods turn an index into a template and pass its name to GetFromPool,
 * which takes a queued copy or makes one. The name ties the cycle together: every copy is renamed
 * to its queue's key, and Return uses the object's name to find the queue again. A copy must
 * therefore keep its name while it is out.
 */
#include "escape/ObjectPool.h"

#include "engine/core/Scene.h"

#include <algorithm>

using namespace engine;

ObjectPool::ObjectPool(Scene& scene, std::vector<TemplateRef> houses, TemplateRef road,
                       std::vector<TemplateRef> obstacles, std::vector<TemplateRef> cars, int initialSize)
    : houseTemplates(std::move(houses)),
      roadTemplate(std::move(road)),
      obstacleTemplates(std::move(obstacles)),
      carTemplates(std::move(cars)),
      scene_(&scene) {
    GameObject* holder = scene.createObject("ObjectPool");
    root = &holder->transform();
    // The stock is copied under an inactive holder so that none of the
    // copies wakes (no awake, no colliders joining physics) until handed out.
    holder->setActive(false);
    // Each template adds initialSize copies, so two templates sharing a name with an initialSize
    // of 5 give one queue of 10. Empty templates are skipped, but keep their index for the Get
    // methods.
    for (const TemplateRef& t : houseTemplates) if (t) CreatePool(t->name(), t, initialSize);
    for (const TemplateRef& t : obstacleTemplates) if (t) CreatePool(t->name(), t, initialSize);
    for (const TemplateRef& t : carTemplates) if (t) CreatePool(t->name(), t, initialSize);
    if (roadTemplate) CreatePool(roadTemplate->name(), roadTemplate, initialSize);
    holder->setActive(true);
}

void ObjectPool::CreatePool(const std::string& key, const TemplateRef& tmpl, int count) {
    auto it = pool.find(key);
    if (it == pool.end()) it = pool.emplace(key, Queue()).first;
    if (!tmpl) return;
    Queue& queue = it->second;
    // A negative count is raised to 0 first; cast directly to size_t it would become a huge
    // reservation.
    queue.reserve(queue.size() + size_t(std::max(count, 0)));
    // The root is switched off only if it was on, and restored only then. During construction it
    // is already off and stays off between the calls, until the constructor turns it on.
    const bool rootWasActive = root && root->gameObject()->activeSelf();
    if (rootWasActive) root->gameObject()->setActive(false);
    for (int i = 0; i < count; ++i) {
        GameObject* copy = tmpl->instantiate(*scene_, root.get());
        copy->setName(key);
        // The copy's own flag must be off before the root is active again, or the whole stock
        // would wake with it.
        copy->setActive(false);
        queue.push(copy);
    }
    if (rootWasActive) root->gameObject()->setActive(true);
}

GameObject* ObjectPool::GetFromPool(const std::string& key, const TemplateRef& tmpl, vec3 pos, quat rot) {
    GameObject* copy = nullptr;
    if (auto it = pool.find(key); it != pool.end()) {
        // A copy destroyed behind the pool's back (the scene is closing) is skipped.
        while (!copy && !it->second.empty()) copy = it->second.pop().get();
    }
    if (!copy) {
        if (!tmpl) return nullptr;
        copy = tmpl->instantiate(*scene_, pos, rot);
        copy->setName(key);
        ++late_;
        return copy;
    }
    // The copy is placed before it is activated, so it does not wake at the spot where it was last
    // used.
    copy->transform().setPositionAndRotation(pos, rot);
    copy->setActive(true);
    return copy;
}

// Call this once per hand-out: the queue is not searched for duplicates, so an object returned
// twice could be handed out to two users.
void ObjectPool::Return(GameObject& obj) {
    obj.setActive(false);
    // This moves copies made late, at the scene root, under the pool's object; those from the
    // stock are normally there already.
    if (root && obj.transform().parent() != root.get()) obj.transform().setParent(root.get(), false);
    auto it = pool.find(obj.name());
    if (it == pool.end()) it = pool.emplace(obj.name(), Queue()).first;
    it->second.push(&obj);
}

GameObject* ObjectPool::GetRoad(vec3 pos) {
    return roadTemplate ? GetFromPool(roadTemplate->name(), roadTemplate, pos, quat(1, 0, 0, 0)) : nullptr;
}

GameObject* ObjectPool::GetHouse(int index, vec3 pos, quat rot) {
    // The negative test comes before the cast to size_t. An index out of range or an empty
    // template slot gives null, so callers must check the result.
    if (index < 0 || size_t(index) >= houseTemplates.size() || !houseTemplates[size_t(index)]) return nullptr;
    const TemplateRef& t = houseTemplates[size_t(index)];
    return GetFromPool(t->name(), t, pos, rot);
}

GameObject* ObjectPool::GetObstacle(int index, vec3 pos) {
    if (index < 0 || size_t(index) >= obstacleTemplates.size() || !obstacleTemplates[size_t(index)]) return nullptr;
    const TemplateRef& t = obstacleTemplates[size_t(index)];
    return GetFromPool(t->name(), t, pos, quat(1, 0, 0, 0));
}

GameObject* ObjectPool::GetCar(int index, vec3 pos) {
    if (index < 0 || size_t(index) >= carTemplates.size() || !carTemplates[size_t(index)]) return nullptr;
    const TemplateRef& t = carTemplates[size_t(index)];
    return GetFromPool(t->name(), t, pos, quat(1, 0, 0, 0));
}
