#pragma once
// SceneReader: builds the objects of a scene or template file (the format is
// written up in docs/scene-format.md) in a dormant scene, where nothing
// wakes. The whole file is checked while it is built; the first fault ends
// the build with one DataError that names the file, the object, the
// component and the field and says what was expected, and nothing of the
// file reaches a live scene.

#include "engine/core/Reflect.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/data/SceneAsset.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

// Answers the template and asset keys a file names (the catalogue, or a
// stand-in). Both throw FieldError saying what is wrong with the key.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    virtual std::shared_ptr<const void> resolveAsset(const std::string& key, std::type_index type) = 0;
    virtual void checkAssetKey(const std::string& key, std::type_index type) = 0;
};

class SceneReader {
public:
    // Most objects one file may build, copies of its templates included.
    static constexpr size_t kMaxObjects = 100000;

    SceneReader(Engine& engine, AssetResolver& assets);

    // fileName is the path shown in errors; key names the result.
    std::shared_ptr<const SceneAsset> readScene(const Json& document, const std::string& key, const std::string& fileName);
    std::shared_ptr<const ObjectTemplate> readTemplate(const Json& document, const std::string& key,
                                                       const std::string& fileName);
    // The same from the file's text (bad JSON is reported with line and column).
    std::shared_ptr<const SceneAsset> readSceneText(std::string_view text, const std::string& key,
                                                    const std::string& fileName);
    std::shared_ptr<const ObjectTemplate> readTemplateText(std::string_view text, const std::string& key,
                                                           const std::string& fileName);

private:
    Engine* engine_;
    AssetResolver* assets_;
};

}  // namespace engine
