#pragma once
// SausageHunt: the three-sausage hunt that Out3 (level 12) and Out4
// (level 13) share. The traffic starts a second in and the arrow shows ten
// seconds in. Each touch of a sausage (tagged "Finish") counts: the first
// shows the second sausage and turns the arrow to it, the second the
// third, the third wins, and any later touch does nothing. It sits on the
// kitten, whose contacts it hears.

#include "engine/core/Reflect.h"

#include <string>

class SausageHunt : public engine::Component {
public:
    engine::Ref<engine::GameObject> strelka;  // the guiding arrow, hidden at first
    engine::Ref<engine::GameObject> two;      // the second sausage, hidden at first
    engine::Ref<engine::GameObject> three;    // the third sausage, hidden at first
    int count = 0;                            // sausages found

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

protected:
    struct Texts {
        const std::string& begin;   // as the level begins
        const std::string& second;  // after the first sausage
        const std::string& third;   // after the second
    };
    virtual Texts texts() const = 0;

private:
    engine::Routine levelRoutine();
    void aimAt(const engine::Ref<engine::GameObject>& sausage);
};
