/*
 * Keeps two saved flags, the answer itself and whether the card was answered, and mirrors the
 * answer into the device's permissions. A permission request reaches asked(), which may open the
 * card; its buttons go through answer() to set(), which saves and grants. apply() takes the
 * shorter way at start-up, from the saved flag straight to the permission.
 */
#include "ads/LocationConsent.h"

#include "engine/core/Engine.h"
#include "engine/data/PersistentStore.h"
#include "engine/services/LocationService.h"
#include "engine/services/Permissions.h"
#include "i18n/lang_static.h"

namespace {

void fill(engine::Text* label, const std::string& text) {
    // Compared first: the card follows the language without a copy a frame.
    if (label && label->text != text) label->text = text;
}

}  // namespace

void LocationConsent::awake() {
    auto* permissions = engine().service<engine::Permissions>();
    if (!permissions) return;
    // The listener holds a Ref and not a bare pointer, so a request that comes after this
    // component is gone does nothing.
    engine::Ref<LocationConsent> self = this;
    listener_ = permissions->requested.add([self](const std::string& permission) {
        if (LocationConsent* me = self.get()) me->asked(permission);
    });
}

void LocationConsent::onDestroy() {
    // A listener_ of 0 means none was added, as when awake() found no permissions service.
    if (auto* permissions = engine().service<engine::Permissions>(); permissions && listener_)
        permissions->requested.remove(listener_);
    listener_ = 0;
}

void LocationConsent::update() {
    engine::GameObject* c = card.get();
    if (!c || !c->activeSelf()) return;
    // The start-up chooses the language in the same frames as the card opens.
    fill(question.get(), lang_static::locationQuestion);
    fill(yesLabel.get(), lang_static::locationYes);
    fill(noLabel.get(), lang_static::locationNo);
}

void LocationConsent::asked(const std::string& permission) {
    if (permission != engine::Permissions::kFineLocation) return;
    // A device with its location services off has nothing to share: no question.
    const auto* location = engine().service<engine::LocationService>();
    if (!location || !location->isEnabledByUser()) return;
    const auto* store = engine().service<engine::PersistentStore>();
    // Either answer sets this flag, so a "not now" also keeps the card closed from then on.
    if (store && store->getInt(kAskedKey, 0) == 1) return;
    if (engine::GameObject* c = card.get()) c->setActive(true);
    // Fills the labels at once, so the card does not open with old text until the next update.
    update();
}

void LocationConsent::Yes() { answer(true); }

void LocationConsent::NotNow() { answer(false); }

void LocationConsent::answer(bool yes) {
    // Written before set() because set() saves the store, which puts both flags on disk together.
    if (auto* store = engine().service<engine::PersistentStore>()) store->setInt(kAskedKey, 1);
    set(engine(), yes);
    if (engine::GameObject* c = card.get()) c->setActive(false);
}

bool LocationConsent::given(engine::Engine& engine) {
    const auto* store = engine.service<engine::PersistentStore>();
    // With no store or no saved value the answer is no.
    return store && store->getInt(kSavedKey, 0) == 1;
}

void LocationConsent::set(engine::Engine& engine, bool yes) {
    if (auto* store = engine.service<engine::PersistentStore>()) {
        store->setInt(kSavedKey, yes ? 1 : 0);
        store->save();
    }
    if (auto* permissions = engine.service<engine::Permissions>())
        permissions->grant(engine::Permissions::kFineLocation, yes);
}

// Only reads the store. A saved no, or no answer yet, actively takes the permission back.
void LocationConsent::apply(engine::Engine& engine) {
    if (auto* permissions = engine.service<engine::Permissions>())
        permissions->grant(engine::Permissions::kFineLocation, given(engine));
}
