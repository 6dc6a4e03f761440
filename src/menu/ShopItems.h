#pragma once
// Helpers shared by the menu's shops: owned-item lists read and written
// safely whatever their length, and the price label.

#include <string>
#include <vector>

namespace shop {

// Whether entry id of an owned-item list is 1; an id outside the list is not owned.
bool owned(const std::vector<int>& list, int id);
// Sets entry id to 1, growing the list with 0s when a shop has more items
// than an older saved list has entries.
void own(std::vector<int>& list, int id);
// The chair and carpet shops' click on item id of the given price: an owned
// item becomes the chosen one; one the coins cover is paid for, owned and
// chosen; either is saved at once. False, with nothing changed, when the
// item is not owned and the coins fall short.
bool chooseOrBuy(std::vector<int>& ownedList, int& selected, int id, int price);
// Buy_without + price + coins ("Buy for 250 coins").
std::string priceText(int price);

// Writes each item's label: ownedText for an owned item, else its price.
template <class Item>
void showPrices(const std::vector<Item>& items, const std::vector<int>& ownedList, const std::string& ownedText) {
    for (const Item& item : items)
        if (item.text_buy) item.text_buy->text = owned(ownedList, item.id) ? ownedText : priceText(item.price);
}

}  // namespace shop
