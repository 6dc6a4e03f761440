#pragma once
// AtlasLoader: loads one sprite atlas through the asset catalogue and gives
// named sprites from it to UI images: the pairs set in the scene, then the
// pairs asked for at run time with GetSprite. Every completed load fills
// every pair again; the atlas is given back when the loader is destroyed.

#include "assets/SpriteEntry.h"
#include "engine/core/Reflect.h"
#include "engine/data/AssetRef.h"
#include "engine/data/SpriteAtlas.h"

#include <memory>
#include <string>
#include <vector>

class AtlasLoader : public engine::Component {
public:
    engine::AssetRef<engine::SpriteAtlas> atlasReference;     // the atlas to load
    std::vector<SpriteEntry> spriteEntries;                   // pairs filled when the atlas has loaded
    std::vector<SpriteEntry> localsprites;                    // pairs added by GetSprite; never removed
    std::shared_ptr<const engine::SpriteAtlas> loadedAtlas;   // the loaded atlas, once there is one
    // The latest load. Not a scene field: it only exists while the game runs.
    engine::AssetHandle<engine::SpriteAtlas> atlasHandle;

    void start() override;
    void onDestroy() override;

    // Gives the sprite spriteName to target once a new load of the atlas
    // completes (in a later frame, never inside this call).
    void GetSprite(std::string spriteName, engine::UiImage* target);

    void LoadAtlas();
    void OnAtlasLoaded(const engine::AssetHandle<engine::SpriteAtlas>& handle);
    void AssignSpritesFromAtlas();

private:
    void assign(const SpriteEntry& entry);
};

template <>
inline void engine::registerType<AtlasLoader>() {
    engine::reflect<AtlasLoader>("AtlasLoader")
        .field("atlasReference", &AtlasLoader::atlasReference)
        .field("spriteEntries", &AtlasLoader::spriteEntries)
        .field("localsprites", &AtlasLoader::localsprites)
        .field("loadedAtlas", &AtlasLoader::loadedAtlas);
}
