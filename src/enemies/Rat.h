#pragma once
// Rat: runs between its places until the kitten catches it. A caught rat
// leaves its container at once (so counters of rats see one fewer), hides
// its model, shows its catch effect, loses its agent a second later and
// shows its follow-up object three seconds after the catch.

#include "engine/core/Reflect.h"
#include "engine/nav/NavMeshAgent.h"

#include <vector>

class Rat : public engine::Component {
public:
    engine::Ref<engine::NavMeshAgent> rat;              // moves the rat
    std::vector<engine::Ref<engine::Transform>> pos;    // places it runs between (never the last one)
    engine::Ref<engine::Transform> selected_pos;        // the current goal
    engine::Ref<engine::GameObject> fx;                 // shown when caught
    engine::Ref<engine::GameObject> ratVisible;         // the model, hidden when caught
    engine::Ref<engine::GameObject> on;                 // shown 3 s after the catch; may be empty
    bool life = true;                                   // the rat is free

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

    // Catches the rat (the kitten's paw or touch).
    void getDam();
    engine::Routine wait();

private:
    // A place drawn from all but the last entry of pos.
    void choosePlace();

    uint32_t hitListener_ = 0;  // place in Controller::ratHit
};

template <>
inline void engine::registerType<Rat>() {
    engine::reflect<Rat>("Rat")
        .field("rat", &Rat::rat)
        .field("pos", &Rat::pos)
        .field("selected_pos", &Rat::selected_pos)
        .field("fx", &Rat::fx)
        .field("ratVisible", &Rat::ratVisible)
        .field("on", &Rat::on)
        .field("life", &Rat::life)
        .method("getDam", &Rat::getDam);
}
