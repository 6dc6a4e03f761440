/*
 * Reads and changes owned-item lists, where only the value 1 means owned, and runs the purchase
 * shared by shops with a chosen item.
 */
#include "menu/ShopItems.h"

#include "i18n/lang_static.h"
#include "state/SaveS.h"

namespace shop {

bool owned(const std::vector<int>& list, int id) { return id >= 0 && size_t(id) < list.size() && list[size_t(id)] == 1; }

void own(std::vector<int>& list, int id) {
    if (id < 0) return;
    // Owning id 5 in a list of 3 grows it to 6: entries 3 and 4 become 0, entry 5 becomes 1.
    if (size_t(id) >= list.size()) list.resize(size_t(id) + 1, 0);
    list[size_t(id)] = 1;
}

bool chooseOrBuy(std::vector<int>& ownedList, int& selected, int id, int price) {
    if (!owned(ownedList, id)) {
        // Checked before anything changes; an owned item skips this block and is chosen for free.
        if (StaticValues::coins < price) return false;
        StaticValues::coins -= price;
        own(ownedList, id);
    }
    selected = id;
    SaveS::Save();
    return true;
}

std::string priceText(int price) { return lang_static::Buy_without + std::to_string(price) + lang_static::coins; }

}  // namespace shop
