#pragma once
// AssetFolder: reads files by relative path from the assets folder and
// refuses every path that would lead outside it (absolute paths, "..",
// links pointing out), anything that is not a regular file (a pipe would
// block) and files bigger than a limit.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AssetFolder {
public:
    explicit AssetFolder(std::filesystem::path root, size_t maxFileBytes = size_t(256) << 20);

    const std::filesystem::path& root() const { return root_; }
    // The file's full path, or throws DataError saying why the path is refused.
    std::filesystem::path resolve(std::string_view relative) const;
    // The whole file, or throws DataError naming the path.
    std::string read(std::string_view relative) const;
    // A path relative to the folder of another asset file ("atlases/a.json" + "a.png").
    static std::string sibling(std::string_view file, std::string_view relative);

private:
    std::filesystem::path root_;
    size_t maxFileBytes_;
};

}  // namespace engine
