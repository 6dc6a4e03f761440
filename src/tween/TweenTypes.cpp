#include "tween/TweenTypes.h"

#include "tween/MicroTween.h"

void registerTweenTypes() {
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    engine::registerType<MicroTween>();
}
