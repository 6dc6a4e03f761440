#pragma once
// Out1: the script of city level 10, the one-minute bonus level. Ten
// seconds in, the clock panel pops in and counts down from 59 once a
// second ("00:59" ... "00:5" ... "00:0", plain digits); at 0 the level is
// won with the coins collected meanwhile, 69 s after it began.

#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class Out1 : public engine::Component {
public:
    engine::Ref<engine::RectTransform> message;  // the clock panel
    engine::Ref<engine::Text> messageText;       // its label
    int timer = 59;                              // seconds left

    static constexpr double kClockDelay = 10;    // seconds before the clock shows

    void start() override;

private:
    engine::Routine levelRoutine();
    engine::Routine timerRoutine();
    void writeClock();
};

template <>
inline void engine::registerType<Out1>() {
    engine::reflect<Out1>("Out1")
        .field("message", &Out1::message)
        .field("messageText", &Out1::messageText)
        .field("timer", &Out1::timer);
}
