#pragma once
// level_finish: the finish zone of a home level, a trigger volume that
// lets the kitten out once it carries the sausage: the celebration plays,
// the won panel shows, the kitten stops and a second later the world
// freezes.

#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/core/Statics.h"

class level_finish : public engine::Component {
public:
    engine::Ref<engine::GameObject> particl;   // celebration effect, shown on arrival
    int coin = 0;                               // coins Menu() adds to the balance
    static inline engine::Ref<level_finish> instance;  // the scene's finish zone
    bool sausage = false;                       // the zone lets the kitten in only while true
    // The kitten came in with the sausage, after the won panel, or a city
    // level script ended its level: the Controller above the object raised
    // with (else Controller.instance) stops.
    static inline engine::Event<engine::GameObject&> arrived;

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

    // Adds coin to the balance, saves and loads the boot scene.
    void Menu();

private:
    engine::Routine freeze();
};

template <>
inline void engine::registerType<level_finish>() {
    engine::reflect<level_finish>("level_finish")
        .field("particl", &level_finish::particl)
        .field("coin", &level_finish::coin)
        .field("sausage", &level_finish::sausage)
        .method("Menu", &level_finish::Menu);
    engine::Statics::add("level_finish", [] {
        level_finish::instance = nullptr;
        level_finish::arrived.clear();
    });
}
