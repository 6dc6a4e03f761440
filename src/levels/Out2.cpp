/*
 * Times the traffic and the arrow in one routine; the win hangs on a contact alone, so it can come
 * before the arrow shows.
 */
#include "levels/Out2.h"

#include "engine/physics/Collider.h"
#include "i18n/lang_static.h"
#include "levels/CityLevel.h"
#include "levels/PopUp.h"

using namespace engine;

void Out2::start() {
    PopUp::hint(*this, lang_static::level11_1);
    startRoutine(levelRoutine());
}

Routine Out2::levelRoutine() {
    co_await waitSeconds(1);
    startTraffic(*this);
    // Counted from the traffic's start: 1 + 9 = 10 s.
    co_await waitSeconds(9);
    PopUp::hint(*this, lang_static::level11_2);
    if (strelka) strelka->setActive(true);
}

void Out2::onTriggerEnter(Collider& other) {
    if (other.gameObject()->compareTag("Finish")) endCityLevel(*this, strelka);
}
