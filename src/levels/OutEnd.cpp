/*
 * Moves the sausage to a random entry of points at the start, then waits for the contact that ends
 * the level. The arrow is activated first, so it shows even without points.
 */
#include "levels/OutEnd.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "i18n/lang_static.h"
#include "levels/CityLevel.h"
#include "levels/PopUp.h"

using namespace engine;

void OutEnd::start() {
    PopUp::hint(*this, lang_static::levelinf_1);
    if (strelka) strelka->setActive(true);
    if (points.empty()) {
        log().warning("OutEnd: no places for the sausage; it stays where the scene put it");
        return;
    }
    // The list is not empty here, so the draw has at least one index.
    const Ref<Transform>& place = points[size_t(random().range(0, int(points.size())))];
    if (saus && place) saus->setPosition(place->position());
}

void OutEnd::onTriggerEnter(Collider& other) {
    if (other.gameObject()->compareTag("Finish")) endCityLevel(*this, strelka, true);
}
