#pragma once
// Out2: the script of city level 11, one sausage across busy streets. The
// traffic starts a second in; ten seconds in, the arrow appears with a hint
// to follow it. Touching the sausage (tagged "Finish") wins. It sits on the
// kitten, whose contacts it hears.

#include "engine/core/Reflect.h"

class Out2 : public engine::Component {
public:
    engine::Ref<engine::GameObject> strelka;  // the guiding arrow, hidden at first

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine levelRoutine();
};

template <>
inline void engine::registerType<Out2>() {
    engine::reflect<Out2>("Out2")
        .field("strelka", &Out2::strelka);
}
