#pragma once
// ObjectPool: the escape run's stock of inactive copies of every street
// piece (houses, obstacles, cars, the road tile), handed out and taken back
// by template name so that the endless street creates nothing while it
// runs. Not a component: the street generator makes one when the run starts.
//
// Copies live under one scene object, "ObjectPool"; a handed-out copy stays
// under it (only its own active flag changes). Two templates with the same
// name share one queue. When a queue is empty a new copy is made on the spot
// (at the scene root) and joins the queue when it is returned.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/TemplateRef.h"
#include "escape/RingQueue.h"

#include <map>
#include <string>
#include <vector>

class ObjectPool {
public:
    using Queue = RingQueue<engine::Ref<engine::GameObject>>;

    std::map<std::string, Queue, std::less<>> pool;   // template name -> inactive copies, oldest first
    std::vector<engine::TemplateRef> houseTemplates;
    engine::TemplateRef roadTemplate;
    std::vector<engine::TemplateRef> obstacleTemplates;
    engine::Ref<engine::Transform> root;               // the "ObjectPool" object; copies live under it
    std::vector<engine::TemplateRef> carTemplates;

    // Makes the "ObjectPool" object in scene and initialSize copies of every
    // house, obstacle and car template and of the road, in that order.
    ObjectPool(engine::Scene& scene, std::vector<engine::TemplateRef> houses, engine::TemplateRef road,
               std::vector<engine::TemplateRef> obstacles, std::vector<engine::TemplateRef> cars, int initialSize);

    // Adds count inactive copies of tmpl to the queue named key.
    void CreatePool(const std::string& key, const engine::TemplateRef& tmpl, int count);
    // The front copy of key's queue (or a new copy of tmpl when it is empty),
    // placed at pos and rot and made active. Null only when tmpl is empty.
    engine::GameObject* GetFromPool(const std::string& key, const engine::TemplateRef& tmpl, engine::vec3 pos,
                                    engine::quat rot);
    // Makes obj inactive, puts it under root and at the back of the queue named after it.
    void Return(engine::GameObject& obj);

    engine::GameObject* GetRoad(engine::vec3 pos);
    engine::GameObject* GetHouse(int index, engine::vec3 pos, engine::quat rot);
    engine::GameObject* GetObstacle(int index, engine::vec3 pos);
    engine::GameObject* GetCar(int index, engine::vec3 pos);

    // Copies made since construction because a queue was empty.
    int copiesMadeLate() const { return late_; }

private:
    engine::Scene* scene_;
    int late_ = 0;
};
