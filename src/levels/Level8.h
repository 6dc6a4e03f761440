#pragma once
// Level8: the script of home level 8, on the parent of the level's rats. A
// caught rat leaves this object, so its child count is the number of rats
// still free. The counter panel pops in 10 s after the start; once no rat
// is left the exit is shown (again every frame).

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class Level8 : public engine::Component {
public:
    engine::Ref<engine::GameObject> finish;      // shown when every rat is caught
    engine::Ref<engine::Text> text;              // the counter
    engine::Ref<engine::RectTransform> message;  // the counter panel

    static constexpr double kCounterDelay = 10;  // seconds before the counter pops in

    void start() override;
    void update() override;

private:
    engine::Routine showCounter();
};

template <>
inline void engine::registerType<Level8>() {
    engine::reflect<Level8>("Level8")
        .field("finish", &Level8::finish)
        .field("text", &Level8::text)
        .field("message", &Level8::message);
}
