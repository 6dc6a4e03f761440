/*
 * Sells plants and rebuilds the room's plants from the owned list. click() changes the coins and
 * the list, saves, and calls loadmodel(), which clears the room and starts one load for each owned
 * plant that has an asset. The copies come in later through callbacks, so current fills up
 * gradually after a rebuild.
 */
#include "menu/PlantsBuy.h"

#include "engine/core/Log.h"
#include "i18n/lang_static.h"
#include "menu/ShopItems.h"
#include "state/SaveS.h"

using S = StaticValues;

void PlantsBuy::start() {
    instanse = this;
    loadmodel();
    update_text();
}

void PlantsBuy::onDestroy() { loads_.releaseAll(); }

void PlantsBuy::update_text() {
    shop::showPrices(chairs, S::plants_buyed, lang_static::buyed);
}

void PlantsBuy::click(int id) {
    // id indexes both the shop's list and the owned list, so it is checked before either is
    // touched.
    if (id < 0 || size_t(id) >= chairs.size()) {
        log().warning("PlantsBuy: no plant {} (the shop has {})", id, chairs.size());
        return;
    }
    carpet& item = chairs[size_t(id)];
    if (shop::owned(S::plants_buyed, id)) {
        SaveS::Save();
        if (item.text_buy) item.text_buy->text = lang_static::buyed;
        loadmodel();
    } else if (S::coins >= item.price) {
        S::coins -= item.price;
        shop::own(S::plants_buyed, id);
        if (item.text_buy) item.text_buy->text = lang_static::buyed;
        SaveS::Save();
        loadmodel();
    }
    // Runs after a refused purchase too, so the labels match the owned list whatever the click
    // did.
    update_text();
}

void PlantsBuy::loadmodel() {
    // The old copies go before the catalogue is looked up; without a catalogue the room stays
    // empty.
    for (auto& copy : current) shop::remove(copy.get());
    current.clear();
    auto* catalogue = engine().service<engine::AssetCatalogue>();
    if (!catalogue) return;
    // Plants of an earlier reload still loading would stand in the room twice.
    const unsigned generation = loads_.begin();
    // The load may finish after this shop is gone, so the callback holds a reference it can test
    // instead of a bare this. The point is captured by value because the loop's plant is a
    // reference into chairs.
    engine::Ref<PlantsBuy> self = this;
    for (const auto& plant : chairs) {
        if (!shop::owned(S::plants_buyed, plant.id) || !plant.assetReference.isSet()) continue;
        loads_.load(*catalogue, plant.assetReference.runtimeKey())
            .onCompleted([self, generation, point = plant.point](const shop::RoomLoads::Handle& done) {
                PlantsBuy* me = self.get();
                if (!me || !me->loads_.current(generation) || !done.result()) return;
                me->current.push_back(shop::place(me->scene(), *done.result(), point.get()));
            });
    }
}
