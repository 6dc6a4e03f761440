/*
 * Runs posted jobs on one thread, or on the caller's thread when finish() gets to a job first. A
 * job goes from Queued to Running to Done, and each change is made under mutex_, so exactly one
 * thread takes it. The work itself runs unlocked.
 */
#include "engine/data/AssetWorker.h"

#include <algorithm>
#include <chrono>

namespace engine {

AssetWorker::AssetWorker(bool threaded) {
    // thread_ is the last member, so the mutex, conditions and queue exist before run() uses them.
    if (threaded) thread_ = std::thread([this] { run(); });
}

AssetWorker::~AssetWorker() {
    {
        // Setting the flag under the lock keeps run() from missing it between its test and its
        // sleep. A running job is completed; queued ones are dropped.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::shared_ptr<AssetWorker::Job> AssetWorker::post(std::function<void()> work, int priority) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->priority = priority;
    {
        std::lock_guard lock(mutex_);
        job->order = nextOrder_++;
        queue_.push_back(job);
    }
    wake_.notify_one();
    return job;
}

void AssetWorker::execute(Job& job) {
    // The work function catches its own errors; nothing may escape a thread.
    try {
        job.work();
    } catch (...) {
    }
    // Frees what the work captured, even while someone still holds the job.
    job.work = nullptr;
}

void AssetWorker::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        // Priority 5 with order 9 goes before priority 0 with order 2; equal priorities go by the
        // lower order.
        auto best = std::min_element(queue_.begin(), queue_.end(), [](auto& a, auto& b) {
            return a->priority != b->priority ? a->priority > b->priority : a->order < b->order;
        });
        std::shared_ptr<Job> job = *best;
        queue_.erase(best);
        job->state = Job::State::Running;
        lock.unlock();
        execute(*job);
        lock.lock();
        job->state = Job::State::Done;
        doneCv_.notify_all();
    }
}

void AssetWorker::finish(const std::shared_ptr<Job>& job) {
    const auto start = std::chrono::steady_clock::now();
    // The destructor adds the elapsed time on both ways out.
    struct Timed {
        std::chrono::steady_clock::time_point start;
        double& total;
        ~Timed() { total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); }
    } timed{start, waited_};
    std::unique_lock lock(mutex_);
    if (job->state == Job::State::Queued) {
        std::erase(queue_, job);
        job->state = Job::State::Running;
        lock.unlock();
        execute(*job);
        lock.lock();
        job->state = Job::State::Done;
        return;
    }
    // The worker has the job or has finished it, so it must not be run again here.
    doneCv_.wait(lock, [&] { return job->state == Job::State::Done; });
}

bool AssetWorker::done(const std::shared_ptr<Job>& job) {
    std::lock_guard lock(mutex_);
    return job->state == Job::State::Done;
}

}  // namespace engine
