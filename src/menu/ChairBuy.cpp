/*
 * Works as a chain from click to room: the choice or purchase is settled first, then loadmodel()
 * requests the template, and its callback replaces the chair shown. The chosen number is kept in
 * StaticValues, from which start() restores the chair.
 */
#include "menu/ChairBuy.h"

#include "engine/core/Log.h"
#include "i18n/lang_static.h"
#include "menu/ShopItems.h"
#include "state/StaticValues.h"

using S = StaticValues;

void ChairBuy::start() {
    instance = this;
    const int i = S::selected_chair;
    // Chair 0 chosen but not owned is the fresh state's "no chair".
    if ((i != 0 || shop::owned(S::chair_buyed, 0)) && i >= 0 && size_t(i) < chairs.size()) loadmodel(chairs[size_t(i)]);
    update_text();
}

void ChairBuy::onDestroy() { loads_.releaseAll(); }

void ChairBuy::update_text() {
    shop::showPrices(chairs, S::chair_buyed, lang_static::apply);
}

void ChairBuy::click(int id) {
    if (id < 0 || size_t(id) >= chairs.size()) {
        log().warning("ChairBuy: no chair {} (the shop has {})", id, chairs.size());
        return;
    }
    chair& item = chairs[size_t(id)];
    // On false the selection has not moved, so only the labels are refreshed.
    if (!shop::chooseOrBuy(S::chair_buyed, S::selected_chair, id, item.price)) {
        update_text();
        return;
    }
    loadmodel(item);
    update_text();
    // Must follow update_text(), which rewrites the labels of the list.
    if (item.text_buy) item.text_buy->text = lang_static::selected;
}

void ChairBuy::loadmodel(chair model) {
    auto* catalogue = engine().service<engine::AssetCatalogue>();
    if (!catalogue || !model.assetReference.isSet()) return;
    const unsigned generation = loads_.begin();
    engine::Ref<ChairBuy> self = this;
    loads_.load(*catalogue, model.assetReference.runtimeKey())
        .onCompleted([self, generation](const shop::RoomLoads::Handle& done) {
            ChairBuy* me = self.get();
            // Drops a load that finished after a newer request began, so a slow earlier chair
            // cannot replace the one clicked last; a failed load leaves the old chair standing.
            if (!me || !me->loads_.current(generation) || !done.result()) return;
            shop::remove(me->current.get());
            me->current = shop::place(me->scene(), *done.result(), me->point.get());
        });
}
