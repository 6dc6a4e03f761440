/*
 * Turns a click into a choice or a purchase, then into a model in the room. start() and click()
 * both end in loadmodel(), which swaps the copy only once its load completes, so the carpet shown
 * before stays until then.
 */
#include "menu/CarpetBuy.h"

#include "engine/core/Log.h"
#include "i18n/lang_static.h"
#include "menu/ShopItems.h"
#include "state/StaticValues.h"

using S = StaticValues;

void CarpetBuy::start() {
    carpetbuy = this;
    const int i = S::selected_carpet;
    // Carpet 0 chosen but not owned is the fresh state's "no carpet".
    if ((i != 0 || shop::owned(S::carpet_buyed, 0)) && i >= 0 && size_t(i) < carpets.size()) loadmodel(carpets[size_t(i)]);
    update_text();
}

void CarpetBuy::onDestroy() { loads_.releaseAll(); }

void CarpetBuy::update_text() {
    shop::showPrices(carpets, S::carpet_buyed, lang_static::apply);
}

void CarpetBuy::click(int id) {
    if (id < 0 || size_t(id) >= carpets.size()) {
        log().warning("CarpetBuy: no carpet {} (the shop has {})", id, carpets.size());
        return;
    }
    carpet& item = carpets[size_t(id)];
    // False means nothing was chosen or bought: the room stays as it is.
    if (!shop::chooseOrBuy(S::carpet_buyed, S::selected_carpet, id, item.price)) {
        update_text();
        return;
    }
    loadmodel(item);
    update_text();
    // Written after update_text(), which would otherwise put its own label over it.
    if (item.text_buy) item.text_buy->text = lang_static::selected;
}

void CarpetBuy::loadmodel(carpet model) {
    auto* catalogue = engine().service<engine::AssetCatalogue>();
    if (!catalogue || !model.assetReference.isSet()) return;
    const unsigned generation = loads_.begin();
    // The load can outlive this object, so the callback holds a Ref and checks it. The point is
    // copied too, since model ends with this call.
    engine::Ref<CarpetBuy> self = this;
    loads_.load(*catalogue, model.assetReference.runtimeKey())
        .onCompleted([self, generation, point = model.point](const shop::RoomLoads::Handle& done) {
            CarpetBuy* me = self.get();
            if (!me || !me->loads_.current(generation) || !done.result()) return;
            shop::remove(me->current.get());
            me->current = shop::place(me->scene(), *done.result(), point.get());
        });
}
