#include "engine/data/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, std::string_view contents, std::string& why) {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing could be written";
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// The file a path ends at after following its links, at most 40 of them (as
// the kernel allows); a relative link is taken from the folder it lies in.
bool finalTarget(const fs::path& file, fs::path& target, std::string& why) {
    target = file;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(target, ec))) return true;
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    why = "too many levels of symbolic links";
    return false;
}

}  // namespace

bool writeFileReplacing(const fs::path& file, std::string_view contents, std::string& why) {
    fs::path target;
    if (!finalTarget(file, target, why)) return false;
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);

    // The new file keeps the old one's permissions; a new one is readable by all, as an editor would make it.
    mode_t mode = 0644;
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            why = "not a regular file";
            return false;
        }
        mode = old.st_mode & 07777;
    }
    std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, contents, why);
    if (ok && ::fchmod(fd, mode) != 0) ok = false, why = std::strerror(errno);
    if (ok && ::fsync(fd) != 0) ok = false, why = std::strerror(errno);
    if (::close(fd) != 0 && ok) ok = false, why = std::strerror(errno);
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false, why = std::strerror(errno);
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The rename itself survives a power cut once the folder is synced.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool writeFileInPlace(const fs::path& file, std::string_view contents, std::string& why) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, contents, why);
    if (::close(fd) != 0 && ok) ok = false, why = std::strerror(errno);
    return ok;
}

}  // namespace engine
