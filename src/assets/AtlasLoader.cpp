/*
 * Both start and GetSprite go through LoadAtlas, whose completion reaches OnAtlasLoaded and fills
 * the scene's pairs, then the run-time ones. The lists are not emptied afterwards, so a pair added
 * while a load is pending is filled by whichever load succeeds next.
 */
#include "assets/AtlasLoader.h"

#include "engine/core/Log.h"
#include "engine/data/AssetCatalogue.h"

void AtlasLoader::start() { LoadAtlas(); }

void AtlasLoader::onDestroy() {
    if (atlasHandle.isValid()) atlasReference.releaseAsset();
}

void AtlasLoader::GetSprite(std::string spriteName, engine::UiImage* target) {
    // Stored before the load is asked for, so the completion finds it; with no catalogue the pair
    // stays queued for a later call.
    localsprites.push_back({std::move(spriteName), target});
    LoadAtlas();
}

void AtlasLoader::LoadAtlas() {
    auto* catalogue = engine().service<engine::AssetCatalogue>();
    if (!catalogue) {
        log().error("Не удалось загрузить атлас спрайтов по AssetReference '{}': нет каталога ассетов",
                    atlasReference.runtimeKey());
        return;
    }
    atlasHandle = atlasReference.loadAsync(*catalogue);
    engine::Ref<AtlasLoader> self = this;
    atlasHandle.onCompleted([self](const engine::AssetHandle<engine::SpriteAtlas>& done) {
        if (AtlasLoader* me = self.get()) me->OnAtlasLoaded(done);
    });
}

void AtlasLoader::OnAtlasLoaded(const engine::AssetHandle<engine::SpriteAtlas>& handle) {
    if (handle.succeeded() && handle.result()) {
        loadedAtlas = handle.result();
        AssignSpritesFromAtlas();
        return;
    }
    // A failed load leaves loadedAtlas and the images already filled as they were.
    log().error("Не удалось загрузить атлас спрайтов по AssetReference '{}': {}", atlasReference.runtimeKey(),
                handle.error());
}

void AtlasLoader::AssignSpritesFromAtlas() {
    for (const auto& entry : spriteEntries) assign(entry);
    // Where both lists name the same image, the run-time pair is applied last and wins.
    for (const auto& entry : localsprites) assign(entry);
}

void AtlasLoader::assign(const SpriteEntry& entry) {
    engine::UiImage* image = entry.targetImage.get();
    if (!image) {
        log().warning("Image для спрайта '{}' не назначен", entry.spriteName);
        return;
    }
    if (auto sprite = loadedAtlas ? loadedAtlas->find(entry.spriteName) : nullptr)
        image->sprite = sprite;
    else
        log().warning("Спрайт '{}' не найден в атласе", entry.spriteName);
}
