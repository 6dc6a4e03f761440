/*
 * Registers the menu's components and records with the engine's reflection, through which their
 * fields and methods are reached by name. The registerType specializations come from the included
 * headers, so a new menu type needs both its include and a call here.
 */
#include "menu/MenuTypes.h"

#include "menu/AnimMenu.h"
#include "menu/AssistPanel.h"
#include "menu/AutoScrollToTop.h"
#include "menu/BoundShortcut.h"
#include "menu/BuyHat.h"
#include "menu/CarpetBuy.h"
#include "menu/ChairBuy.h"
#include "menu/ControlsPanel.h"
#include "menu/GiftController.h"
#include "menu/GiftPrize.h"
#include "menu/MenuAnim.h"
#include "menu/MenuOpened.h"
#include "menu/Offer_order.h"
#include "menu/PlantsBuy.h"
#include "menu/PlaySettings.h"
#include "menu/RandomUpgrade.h"
#include "menu/Reward.h"
#include "menu/Skin.h"
#include "menu/Upgrade.h"
#include "menu/carpet.h"
#include "menu/chair.h"
#include "menu/hatPrice.h"

void registerMenuTypes() {
    // The guard matters beyond saving time: registering BuyHat, CarpetBuy or ChairBuy also adds a
    // Statics entry that clears its instance, and a second run would add it again.
    static bool registered = false;  // once, however many callers ask
    if (registered) return;
    registered = true;
    engine::registerType<AnimMenu>();
    engine::registerType<AssistPanel>();
    engine::registerType<AutoScrollToTop>();
    engine::registerType<BoundShortcut>();
    engine::registerType<ControlsPanel>();
    engine::registerType<MenuAnim>();
    engine::registerType<PlaySettings>();
    // Records before the shops that list them.
    engine::registerType<chair>();
    engine::registerType<carpet>();
    engine::registerType<hatPrice>();
    engine::registerType<Reward>();
    engine::registerType<ChairBuy>();
    engine::registerType<CarpetBuy>();
    engine::registerType<PlantsBuy>();
    engine::registerType<BuyHat>();
    engine::registerType<Skin>();
    engine::registerType<Upgrade>();
    engine::registerType<RandomUpgrade>();
    // Needs Reward registered above: GiftController lists rewards, and GiftPrize takes one as the
    // parameter of pay().
    engine::registerType<GiftController>();
    engine::registerType<GiftPrize>();
    engine::registerType<Offer_order>();
    engine::registerType<MenuOpened>();
}
