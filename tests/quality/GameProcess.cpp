/*
 * Runs the game headless in a child process and turns what it leaves behind, an exit status, two
 * output files and a SQLite store, into plain values a check can compare. The GameProcess
 * constructor forks and execs, ended() polls the child, and wait() repeats that poll until a
 * deadline before it decodes the status and reads the files. They share reaped_, which turns true
 * once waitpid has collected the child; from then on the pid may belong to another process and
 * must not be signalled. Reading the store needs no running game.
 */
#include "GameProcess.h"

#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace quality {

fs::path kittenProgram() { return KITTEN_PROGRAM; }

Scratch::Scratch(const std::string& name) {
    // mkdtemp writes the final name over the six X's, so it needs this writable string, not a
    // temporary.
    std::string pattern = (fs::temp_directory_path() / ("kitten-" + name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
    // The unprivileged child must reach its files in here.
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
}

Scratch::~Scratch() {
    if (keep_) return;
    // The error_code overloads report failures without throwing, which a destructor must not do.
    // Each folder gets its rights before the iterator steps into it.
    std::error_code ec;
    // Folders made read-only by a check must be writable again to be removed.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

GameProcess::GameProcess(const std::vector<std::string>& args, const fs::path& outputs, bool asPlayer)
    : out_(outputs / "out.txt"), err_(outputs / "err.txt") {
    std::vector<std::string> all = {kittenProgram().string(), "--headless"};
    all.insert(all.end(), args.begin(), args.end());
    // argv points into the strings of all, so all must not grow or change from here until execv.
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Opened before the fork, so a failure can still throw in the parent and a child without
    // rights to the folder can still write. O_CLOEXEC closes these descriptors at exec, but the
    // dup2 copies stay open.
    const int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0 || err < 0) throw std::runtime_error("cannot make the output files in " + outputs.string());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        // Groups go first and the user last, because after setuid the process may no longer change
        // its groups.
        if (asPlayer && geteuid() == 0) {
            // nobody: its own user and group, no supplementary groups.
            if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(126);
        }
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit skips the destructors and buffered output copied
        // from the parent; wait() then reports code 127.
        _exit(127);
    }
    ::close(out);
    ::close(err);
    if (pid_ < 0) throw std::runtime_error("fork failed");
}

GameProcess::~GameProcess() {
    if (!reaped_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // Collecting the killed child keeps it from staying behind as a zombie.
        waitpid(pid_, &status_, 0);
    }
}

// Only sends the signal. A later wait() or ended() collects the status, and wait() then reports
// killed.
void GameProcess::kill() {
    if (!reaped_) ::kill(pid_, SIGKILL);
}

bool GameProcess::ended() {
    if (reaped_) return true;
    // With WNOHANG, waitpid gives 0 while the child still runs, so only its own pid means the end.
    if (waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
    return reaped_;
}

GameExit GameProcess::wait(double timeoutSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (!ended()) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid_, SIGKILL);
            // Blocks until the child is gone. If it exited by itself just before the signal, this
            // still yields its real exit status.
            waitpid(pid_, &status_, 0);
            reaped_ = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    GameExit e;
    // An exit with 3 gives killed false and code 3; a SIGKILL gives killed true and code -1.
    e.killed = WIFSIGNALED(status_);
    e.code = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    e.out = readFile(out_);
    e.err = readFile(err_);
    return e;
}

GameExit runGame(const std::vector<std::string>& args, const fs::path& outputs, bool asPlayer) {
    GameProcess game(args, outputs, asPlayer);
    return game.wait();
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    // A file that cannot be opened inserts nothing, so the result is an empty string.
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

StoreFile readStoreFile(const fs::path& file) {
    StoreFile result;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open normally still returns a handle that holds the message and must be closed;
        // it is null only when memory ran out.
        result.error = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return result;
    }
    sqlite3_stmt* st = nullptr;
    // A damaged file can still return a row here, so the problem lands in integrity while error
    // stays empty.
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        result.integrity = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
        result.error = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    // Cleared so the second finalize does nothing, rather than freeing the same statement twice,
    // when the next query is skipped.
    st = nullptr;
    if (result.error.empty() && sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            StoredValue v;
            v.kind = sqlite3_column_int(st, 1);
            // The row's kind picks the one field to fill; the others keep their defaults.
            if (v.kind == 0) v.i = sqlite3_column_int64(st, 2);
            else if (v.kind == 1) v.f = sqlite3_column_double(st, 2);
            else if (const unsigned char* t = sqlite3_column_text(st, 2)) v.t = reinterpret_cast<const char*>(t);
            result.rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = v;
        }
    } else if (result.error.empty()) {
        // Copied before the close, since the message belongs to the connection.
        result.error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

}  // namespace quality
