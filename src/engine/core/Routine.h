#pragma once
// Timed routines: C++20 coroutines started on a host component.
//
//   Routine Door::open() {
//       animator->setTrigger("open");
//       co_await waitSeconds(3);      // scaled game time
//       collider->setEnabled(false);
//       co_await nextFrame();
//   }
//   startRoutine(open());
//
// The first part runs inside startRoutine, up to the first wait. A routine
// ends when it returns, when it is stopped, when its host component is
// destroyed, or when the host's object becomes inactive (disabling the
// component alone does not stop it). A stopped routine never runs again,
// so it never touches a destroyed object.
//
// Timing: a wait of s seconds started at scaled time t resumes in the first
// frame whose scaled time is at least t + s, and never in the frame it was
// started in; real-second waits count unscaled time; nextFrame resumes in the
// next frame's routine phase; nextPhysicsStep resumes right after the next
// physics step's trigger and collision events.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace engine {

class Component;
class Routines;

struct Wait {
    enum class Kind { None, Frame, Scaled, Real, Physics };
    Kind kind = Kind::None;
    double seconds = 0;
};

class Routine {
public:
    struct promise_type {
        Routines* scheduler = nullptr;
        uint32_t id = 0;
        std::exception_ptr failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        // Coroutine frames come from a pool so starting routines in play
        // does not reach the heap once the pool is warm.
        static void* operator new(size_t size);
        static void operator delete(void* p, size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : h_(other.h_) { other.h_ = {}; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (h_) h_.destroy();
            h_ = other.h_;
            other.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Identifies a started routine; stopping a finished one does nothing.
struct RoutineHandle {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(double seconds) { return {{Wait::Kind::Scaled, seconds}}; }
inline WaitAwaiter waitRealSeconds(double seconds) { return {{Wait::Kind::Real, seconds}}; }
inline WaitAwaiter nextFrame() { return {{Wait::Kind::Frame, 0}}; }
inline WaitAwaiter nextPhysicsStep() { return {{Wait::Kind::Physics, 0}}; }

class Engine;

// The scheduler of every routine in one engine.
class Routines {
public:
    explicit Routines(Engine& engine);
    ~Routines();

    RoutineHandle start(Component& host, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component& host);
    bool running(RoutineHandle handle) const;
    size_t count() const;

    // Frame phases, called by the engine.
    void resumeFrame();
    void resumePhysics();
    void clear();

    // Called by the awaiters.
    void suspend(Routine::promise_type& p, const Wait& wait);

private:
    struct Entry {
        uint32_t id = 0;
        Component* host = nullptr;
        Routine::Handle handle;
        Wait::Kind kind = Wait::Kind::None;
        double due = 0;
        uint64_t mark = 0;  // frame (or physics step) the wait began in
        bool stopped = false;
    };

    Entry* find(uint32_t id);
    void run(size_t index);
    void finish(Entry& e);
    bool hostGone(const Entry& e) const;
    void resumeDue(const std::function<bool(const Entry&)>& due);
    void compact();

    Engine& engine_;
    std::vector<Entry> entries_;
    uint32_t nextId_ = 1;
    uint32_t runningId_ = 0;
    uint64_t physicsSteps_ = 0;
    int passDepth_ = 0;
};

}  // namespace engine
