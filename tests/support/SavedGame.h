#pragma once
// A saved game of a test's own: the store in a fresh temporary folder, bound
// to StaticValues while it lives; the folder goes with it.

#include "engine/core/Log.h"
#include "engine/data/PersistentStore.h"
#include "state/StaticValues.h"

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace test {

class SavedGame {
public:
    // name makes the folder's name; the process id keeps parallel runs apart.
    SavedGame(engine::Log& log, const std::string& name)
        : log_(log), folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
        reopen();
    }
    ~SavedGame() {
        close();
        std::filesystem::remove_all(folder_);
    }
    SavedGame(const SavedGame&) = delete;
    SavedGame& operator=(const SavedGame&) = delete;

    // A new store on the same file, as the next run of the game opens it.
    void reopen() {
        close();
        store_ = std::make_unique<engine::PersistentStore>(log_, engine::PersistentStore::fileIn(folder_));
        StaticValues::bindStore(store_.get(), &log_);
    }

    engine::PersistentStore* operator->() const { return store_.get(); }
    const std::filesystem::path& folder() const { return folder_; }

    // Closes the store, as the game does when it quits.
    void close() {
        StaticValues::bindStore(nullptr, nullptr);
        store_.reset();
    }

private:

    engine::Log& log_;
    std::filesystem::path folder_;
    std::unique_ptr<engine::PersistentStore> store_;
};

}  // namespace test
