/*
 * Opens web addresses in the player's browser. open() checks the form of the address and hands it
 * to opener_, which launches xdg-open by default, or, after recordOnly(), just stores and logs the
 * address. A refused address or a failing opener gives a warning and false.
 */
#include "engine/services/WebPages.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

// Only text is lowered, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// What a warning shows of a refused address: short and printable.
std::string shown(std::string_view address) {
    std::string out;
    for (char c : address.substr(0, 120)) {
        const auto u = static_cast<unsigned char>(c);
        out += u < 0x20 || u == 0x7f ? '?' : c;
    }
    if (address.size() > 120) out += "...";
    return out;
}

std::string findInPath(const char* name) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        const size_t colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        // Shells read an empty entry as the current directory; here it is skipped, so
        // "/usr/bin::/bin" searches two directories.
        if (dir.empty()) continue;
        const std::string candidate = (std::filesystem::path(dir) / name).string();
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

}  // namespace

WebPages::WebPages(Log& log) : log_(&log), opener_(openWithXdgOpen) {}

bool WebPages::isWebAddress(std::string_view address) {
    size_t rest = 0;
    if (startsWithNoCase(address, "https://")) rest = 8;
    else if (startsWithNoCase(address, "http://")) rest = 7;
    else return false;
    if (rest == address.size() || address[rest] == '/' || address[rest] == '?' || address[rest] == '#') return false;
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '`')
            return false;
    }
    return true;
}

bool WebPages::open(std::string_view address) {
    if (!isWebAddress(address)) {
        log_->warning("Web page not opened: \"{}\" is not an http or https address", shown(address));
        return false;
    }
    const std::string page(address);
    if (!opener_ || !opener_(page)) {
        log_->warning("Web page not opened: could not start the browser for {}", page);
        return false;
    }
    return true;
}

// The lambda captures this, so the object must stay at the same address for as long as the opener
// is in use.
void WebPages::recordOnly() {
    opener_ = [this](const std::string& address) {
        recorded_.push_back(address);
        log_->info("Web page (not opened in this run): {}", address);
        return true;
    };
}

bool WebPages::openWithXdgOpen(const std::string& address) {
    // Found before the fork: between fork and exec the child may only make
    // calls that are safe in a copy of a threaded process.
    const std::string program = findInPath("xdg-open");
    if (program.empty()) return false;
    // The address travels as a single argument with no shell between, so characters such as & and
    // ; keep their plain meaning.
    char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(address.c_str()), nullptr};
    // Two forks: the middle child exits at once and is reaped here, so the
    // browser's launcher is never left as a zombie of the game.
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            execv(program.c_str(), argv);
            // Reached only when execv fails; _exit skips the exit handlers and stdio buffers
            // copied from the game.
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child is reaped or another
    // error occurs.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // True means the second fork succeeded; the launcher's own result is not waited for.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine
