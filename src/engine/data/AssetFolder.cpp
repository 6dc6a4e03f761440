/*
 * Turns a relative asset path into a full path under root_ and reads the file in one piece,
 * throwing DataError at the first check that fails. resolve tests the text of the path, then where
 * it leads on disk; read calls it before touching the file.
 */
#include "engine/data/AssetFolder.h"

#include "engine/data/DataError.h"

#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

AssetFolder::AssetFolder(fs::path root, size_t maxFileBytes) : root_(std::move(root)), maxFileBytes_(maxFileBytes) {}

fs::path AssetFolder::resolve(std::string_view relative) const {
    const std::string shown(relative);
    if (relative.empty()) throw DataError("empty asset path");
    if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos)
        throw DataError("asset path \"" + shown + "\" holds a character paths may not hold");
    fs::path rel(relative);
    // Joining a rooted path to base could discard base, and on Windows "C:x" or "/x" has a root
    // part without being absolute.
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        throw DataError("asset path \"" + shown + "\" must be relative to the assets folder");
    // Whole parts are compared, so "a..b.png" passes while "a/../b.png" is refused even though it
    // stays inside.
    for (auto& part : rel)
        if (part == "..") throw DataError("asset path \"" + shown + "\" may not leave the assets folder");
    std::error_code ec;
    fs::path base = fs::weakly_canonical(root_, ec);
    if (ec) throw DataError("assets folder " + root_.string() + " cannot be read: " + ec.message());
    // A missing tail is no error here; read reports the absent file.
    fs::path full = fs::weakly_canonical(base / rel, ec);
    if (ec) throw DataError("asset path \"" + shown + "\" cannot be resolved: " + ec.message());
    // A link inside the folder may still point out of it.
    auto b = base.begin(), f = full.begin();
    // Compares part by part, so /data/assets2 does not pass as lying inside /data/assets.
    for (; b != base.end(); ++b, ++f)
        if (f == full.end() || *b != *f) throw DataError("asset path \"" + shown + "\" leads outside the assets folder");
    return full;
}

std::string AssetFolder::read(std::string_view relative) const {
    fs::path full = resolve(relative);
    const std::string shown(relative);
    std::error_code ec;
    auto status = fs::status(full, ec);
    if (ec || !fs::exists(status)) throw DataError("file " + shown + " does not exist");
    if (!fs::is_regular_file(status)) throw DataError(shown + " is not a regular file");
    auto size = fs::file_size(full, ec);
    if (ec) throw DataError("file " + shown + " cannot be read: " + ec.message());
    // Checked before the buffer is allocated; a file of exactly the limit is accepted.
    if (size > maxFileBytes_)
        throw DataError("file " + shown + " is too big (" + std::to_string(size) + " bytes; at most " +
                        std::to_string(maxFileBytes_) + ")");
    std::ifstream in(full, std::ios::binary);
    if (!in) throw DataError("file " + shown + " cannot be opened");
    std::string data(size, '\0');
    in.read(data.data(), std::streamsize(size));
    // Trims the buffer if the file became shorter after its size was taken.
    data.resize(size_t(in.gcount()));
    if (in.bad()) throw DataError("file " + shown + " cannot be read");
    return data;
}

std::string AssetFolder::sibling(std::string_view file, std::string_view relative) {
    auto slash = file.rfind('/');
    if (slash == std::string_view::npos) return std::string(relative);
    return std::string(file.substr(0, slash + 1)) + std::string(relative);
}

}  // namespace engine
