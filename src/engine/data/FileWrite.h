#pragma once
// FileWrite: writing a whole file so that a failure is seen and nothing is
// half written.
//
// writeFileReplacing builds the new contents in a temporary file created
// exclusively (mkstemp: O_CREAT | O_EXCL, so a link planted under any name
// is never followed) in the folder of the file, syncs it and renames it over
// the file. When the file is a symbolic link, the link stays and its target
// is replaced. writeFileInPlace writes straight to a path (a pipe, a device,
// a file the caller wants truncated) and checks every write and the close,
// so "no space left" is an error rather than lost output.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// False with why ("No space left on device") when the file keeps its old contents.
bool writeFileReplacing(const std::filesystem::path& file, std::string_view contents, std::string& why);
bool writeFileInPlace(const std::filesystem::path& file, std::string_view contents, std::string& why);

}  // namespace engine
