#pragma once
// A test fixture over the game's shipped assets: the real catalogue of the
// source tree, read on the calling thread, and copies of its templates.

#include "engine/data/AssetCatalogue.h"
#include "engine/data/ObjectTemplate.h"
#include "support/TestEngine.h"

#include <cstdlib>
#include <filesystem>

namespace test {

class ShippedAssetsTest : public EngineTest {
protected:
    // Adds the catalogue of the shipped assets; call after adding the services the templates need.
    void openShippedCatalogue() {
        const char* root = std::getenv("KITTEN_SOURCE_DIR");
        engine::CatalogueOptions o;
        o.worker = false;
        catalogue = &engine->addService<engine::AssetCatalogue>(
            *engine, std::filesystem::path(root ? root : ".") / "assets", o);
        catalogue->loadIndex();
    }
    // A copy of the template under key in the active scene, or null.
    engine::GameObject* spawn(const char* key) {
        auto t = catalogue->loadNow<engine::ObjectTemplate>(key);
        return t ? t->instantiate(engine->activeScene()) : nullptr;
    }
    engine::AssetCatalogue* catalogue = nullptr;
};

}  // namespace test
