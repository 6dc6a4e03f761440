#pragma once
// AssetWorker: one background thread that reads and decodes asset files,
// highest priority first, then in request order. The main thread waits for
// a job with finish(): a job still queued is taken back and run at once on
// the calling thread, so waiting never depends on the queue ahead of it.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class AssetWorker {
public:
    struct Job {
        std::function<void()> work;  // fills the job's owner's result
        int priority = 0;
        uint64_t order = 0;
        enum class State { Queued, Running, Done } state = State::Queued;
    };

    // threaded false: nothing runs until finish() asks for it.
    explicit AssetWorker(bool threaded);
    ~AssetWorker();
    AssetWorker(const AssetWorker&) = delete;
    AssetWorker& operator=(const AssetWorker&) = delete;

    std::shared_ptr<Job> post(std::function<void()> work, int priority);
    // Runs or waits for job until it is done.
    void finish(const std::shared_ptr<Job>& job);
    bool done(const std::shared_ptr<Job>& job);
    // Seconds spent in finish() so far (the frame loop waiting for files).
    double waitedSeconds() const { return waited_; }

private:
    void run();
    static void execute(Job& job);

    std::mutex mutex_;
    std::condition_variable wake_;   // work queued or stopping
    double waited_ = 0;               // finish()'s time, read and written on the main thread
    std::condition_variable doneCv_; // a job finished
    std::vector<std::shared_ptr<Job>> queue_;
    uint64_t nextOrder_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine
