#pragma once
// The real game program in a child process, and the saved game it leaves:
// what the save-safety checks drive and read.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace quality {

// The kitten program built beside these tests.
std::filesystem::path kittenProgram();

// A folder of its own under the system's temporary folder, removed at the
// end unless keep() was called (a failing check keeps its evidence).
class Scratch {
public:
    explicit Scratch(const std::string& name);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& path() const { return path_; }
    void keep() { keep_ = true; }

private:
    std::filesystem::path path_;
    bool keep_ = false;
};

struct GameExit {
    bool killed = false;  // ended by a signal
    int code = -1;        // exit code when it was not
    std::string out;      // scenario lines and the state hash
    std::string err;      // the log
};

// `kitten --headless ARGS`, stdout and stderr into files in outputs. With
// asPlayer, a root parent drops the child to an unprivileged user, so file
// permissions bind it as they bind a player.
class GameProcess {
public:
    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& outputs, bool asPlayer = false);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    void kill();
    // Waits for the end (at most timeoutSeconds, then kills) and reads the output.
    GameExit wait(double timeoutSeconds = 120);
    // Has it ended already (without waiting)?
    bool ended();

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool reaped_ = false;
    std::filesystem::path out_, err_;
};

// Runs the program to its end.
GameExit runGame(const std::vector<std::string>& args, const std::filesystem::path& outputs, bool asPlayer = false);

std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const std::string& text);
// Lines of text that start with prefix.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix);

// One row of the store's table, as SQLite holds it.
struct StoredValue {
    int kind = -1;  // 0 int, 1 float, 2 text (the store's kinds)
    int64_t i = 0;
    double f = 0;
    std::string t;
};

// The store file read directly through SQLite, read-only.
struct StoreFile {
    std::string error;      // empty when the file opened and its table read
    std::string integrity;  // PRAGMA integrity_check's first row ("ok")
    std::map<std::string, StoredValue> rows;
};
StoreFile readStoreFile(const std::filesystem::path& file);

}  // namespace quality
