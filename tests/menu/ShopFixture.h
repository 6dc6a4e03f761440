#pragma once
// The shops' fixture: the shipped catalogue (the real chairs, carpets,
// plants, hats and picture atlases), a saved game of the test's own as a
// fresh store reads it, English texts, and helpers to count what stands in
// the room.

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "i18n/lang_static.h"
#include "state/StaticValues.h"
#include "support/SavedGame.h"
#include "support/ShippedAssets.h"

#include <string>
#include <vector>

namespace test {

class ShopTest : public ShippedAssetsTest {
protected:
    ShopTest() : saved(engine->log(), "kitten-shops") {
        openShippedCatalogue();
        lang_static::en();
        // What a first start with an empty store reads: eight 0s in every list.
        StaticValues::LoadData();
    }

    // A label for an item's button.
    engine::Text* label(const std::string& name) { return make(name.c_str())->addComponent<engine::Text>(); }
    // The active children of a room point: the copies standing there.
    static std::vector<std::string> standing(const engine::Transform* point) {
        std::vector<std::string> names;
        for (const engine::Transform* c : point->children())
            if (c->gameObject()->activeSelf()) names.push_back(c->gameObject()->name());
        return names;
    }
    // The saved game as the next run of the game reads it.
    void restart() {
        saved.reopen();
        StaticValues::resetToInitial();
        StaticValues::LoadData();
    }

    SavedGame saved;
};

}  // namespace test
