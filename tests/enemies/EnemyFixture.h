#pragma once
// A small world for the enemies' tests: the kitten of the player tests
// (body, capsule, Controller, HP) with a VisionTarget, and watchers, walls
// and targets placed by hand. Watchers have no navigation agent, so they
// stand where they are put and the tests move them.

#include "enemies/Enemy.h"
#include "enemies/EnemyVision.h"
#include "enemies/VisionTarget.h"
#include "player/KittenFixture.h"

#include <utility>
#include <vector>

namespace test {

class EnemyTest : public KittenTest {
protected:
    // The kitten far from everything, carrying a VisionTarget.
    Controller* seenKitten(vec3 position = vec3(0, 0, 50)) {
        Controller* c = kitten(position);
        target = c->gameObject()->addComponent<VisionTarget>();
        return c;
    }
    // A bare vision target.
    VisionTarget* mark(const char* name, vec3 position) { return object(name, position)->addComponent<VisionTarget>(); }
    // A watcher at position facing +Z (or turned by yaw degrees), with its
    // model as the second child; without an Enemy when alone.
    EnemyVision* watcher(vec3 position, float yaw = 0, bool alone = false) {
        engine::GameObject* go = object("Watcher", position);
        go->transform().setEulerAngles(vec3(0, yaw, 0));
        make("Eye", &go->transform());
        engine::GameObject* body = make("Body", &go->transform());
        model = body->addComponent<engine::Animator>();
        model->parameters.push_back({"attack", engine::AnimatorParameterType::Trigger, 0});
        if (!alone) go->addComponent<Enemy>();
        auto* vision = go->addComponent<EnemyVision>();
        Ref<EnemyVision> self(vision);
        vision->onSeeTarget.addListener([this](VisionTarget* t, int level) { seen.emplace_back(t, level); });
        vision->onDetectTarget.addListener([this](VisionTarget* t, int level) { detected.emplace_back(t, level); });
        return vision;
    }
    engine::GameObject* wall(vec3 position, vec3 size, engine::Transform* parent = nullptr) {
        engine::GameObject* go = object("Wall", position, parent);
        go->addComponent<engine::BoxCollider>()->size = size;
        return go;
    }

    template <class T>
    using Ref = engine::Ref<T>;

    VisionTarget* target = nullptr;
    engine::Animator* model = nullptr;
    std::vector<std::pair<VisionTarget*, int>> seen;      // onSeeTarget (target, level)
    std::vector<std::pair<VisionTarget*, int>> detected;  // onDetectTarget (target, level)
};

}  // namespace test
