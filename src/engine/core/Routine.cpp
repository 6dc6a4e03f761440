/*
 * Schedules C++20 coroutines and pools their frames. start moves a coroutine into entries_ and run
 * resumes it until it ends or an awaiter calls suspend, which records on the entry what to wait
 * for. resumeFrame and resumePhysics hand a due test to resumeDue, which runs the entries that
 * match. A routine can start others and move the vector, so run looks its entry up again by id
 * after resuming. While passDepth_ is above zero, finished entries stay as null handles, and
 * compact drops them later.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

namespace engine {

namespace {

// Size-class free lists for coroutine frames. Frames are only ever made and
// freed on the main thread.
struct FramePool {
    static constexpr std::array<size_t, 5> kSizes{128, 256, 512, 1024, 2048};
    struct Node {
        Node* next;
    };
    std::array<Node*, kSizes.size()> free{};

    // Picks the smallest class that fits: 300 bytes gives index 2 (512), while 2049 gives -1,
    // which sends the block straight to the heap.
    static int classOf(size_t size) {
        for (size_t i = 0; i < kSizes.size(); ++i)
            if (size <= kSizes[i]) return int(i);
        return -1;
    }
    void* allocate(size_t size) {
        int c = classOf(size);
        if (c < 0) return ::operator new(size);
        if (Node* n = free[c]) {
            free[c] = n->next;
            return n;
        }
        return ::operator new(kSizes[c]);
    }
    // The size must be the one given to allocate, since it picks the list. A pooled block stores
    // the list link in its own first bytes and is kept for reuse, not returned to the heap.
    void release(void* p, size_t size) {
        int c = classOf(size);
        if (c < 0) {
            ::operator delete(p);
            return;
        }
        Node* n = static_cast<Node*>(p);
        n->next = free[c];
        free[c] = n;
    }
};

FramePool& pool() {
    static FramePool p;
    return p;
}

}  // namespace

void* Routine::promise_type::operator new(size_t size) { return pool().allocate(size); }
void Routine::promise_type::operator delete(void* p, size_t size) { pool().release(p, size); }

void WaitAwaiter::await_suspend(Routine::Handle h) const { h.promise().scheduler->suspend(h.promise(), wait); }

Routines::Routines(Engine& engine) : engine_(engine) { entries_.reserve(64); }

Routines::~Routines() { clear(); }

void Routines::clear() {
    for (Entry& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
}

Routines::Entry* Routines::find(uint32_t id) {
    for (Entry& e : entries_)
        if (e.id == id && e.handle) return &e;
    return nullptr;
}

RoutineHandle Routines::start(Component& host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    const uint32_t id = nextId_++;
    // Set before run, because the first co_await already goes through scheduler and finds the
    // entry by id.
    h.promise().scheduler = this;
    h.promise().id = id;
    entries_.push_back({id, &host, h});
    run(entries_.size() - 1);
    return {id};
}

void Routines::suspend(Routine::promise_type& p, const Wait& wait) {
    Entry* e = find(p.id);
    if (!e) return;
    const Time& t = engine_.time();
    e->kind = wait.kind;
    switch (wait.kind) {
    // A 3 second wait at game time 10 gives due 13. The mark is needed too, so that a zero-second
    // wait still lasts until a later frame.
    case Wait::Kind::Scaled: e->due = t.time + wait.seconds; e->mark = t.frameCount; break;
    case Wait::Kind::Real: e->due = t.unscaledTime + wait.seconds; e->mark = t.frameCount; break;
    case Wait::Kind::Frame: e->mark = t.frameCount; break;
    case Wait::Kind::Physics: e->mark = physicsSteps_; break;
    case Wait::Kind::None: break;
    }
}

void Routines::run(size_t index) {
    const uint32_t id = entries_[index].id;
    Routine::Handle h = entries_[index].handle;
    const uint32_t outer = runningId_;
    runningId_ = id;
    entries_[index].kind = Wait::Kind::None;
    h.resume();
    runningId_ = outer;
    // The routine may have started others; the vector may have moved.
    Entry* e = find(id);
    if (!e) return;
    if (h.done() || e->stopped) finish(*e);
}

// Rethrows the exception stored in the promise just to read its text for the log, then destroys
// the frame.
void Routines::finish(Entry& e) {
    if (!e.handle) return;
    if (e.handle.done() && e.handle.promise().failure) {
        try {
            std::rethrow_exception(e.handle.promise().failure);
        } catch (const std::exception& ex) {
            engine_.log().error("Routine on {} stopped by an error: {}", e.host->gameObject()->name(), ex.what());
        } catch (...) {
            engine_.log().error("Routine on {} stopped by an unknown error", e.host->gameObject()->name());
        }
    }
    e.handle.destroy();
    e.handle = {};
    // Inside a pass the entry stays with a null handle, as erasing it would shift the indices the
    // loops use.
    if (passDepth_ == 0) compact();
}

void Routines::stop(RoutineHandle handle) {
    Entry* e = find(handle.id);
    if (!e) return;
    if (e->id == runningId_) {
        // Still on the stack: end it when it next suspends.
        e->stopped = true;
        return;
    }
    finish(*e);
}

void Routines::stopAll(const Component& host) {
    ++passDepth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.host != &host || !e.handle) continue;
        if (e.id == runningId_) e.stopped = true;
        else finish(e);
    }
    --passDepth_;
    if (passDepth_ == 0) compact();
}

// A routine that stopped itself counts as not running, even while its code carries on to the next
// wait.
bool Routines::running(RoutineHandle handle) const {
    for (const Entry& e : entries_)
        if (e.id == handle.id && e.handle && !e.stopped) return true;
    return false;
}

size_t Routines::count() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.stopped; }));
}

bool Routines::hostGone(const Entry& e) const {
    GameObject* go = e.host->gameObject();
    return !go->activeInHierarchy();
}

void Routines::resumeDue(const std::function<bool(const Entry&)>& due) {
    ++passDepth_;
    // Routines started during the pass wait for the next one.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (!e.handle || e.stopped || !due(e)) continue;
        if (hostGone(e)) {
            finish(e);
            continue;
        }
        run(i);
    }
    --passDepth_;
    compact();
}

void Routines::resumeFrame() {
    const Time& t = engine_.time();
    resumeDue([&t](const Entry& e) {
        switch (e.kind) {
        case Wait::Kind::Frame: return t.frameCount > e.mark;
        case Wait::Kind::Scaled: return t.frameCount > e.mark && timeReached(t.time, e.due);
        case Wait::Kind::Real: return t.frameCount > e.mark && timeReached(t.unscaledTime, e.due);
        default: return false;
        }
    });
}

void Routines::resumePhysics() {
    // Counted before the pass: a wait begun at count 7 resumes at 8, and one begun during that
    // pass takes mark 8 and waits for 9.
    ++physicsSteps_;
    resumeDue([this](const Entry& e) { return e.kind == Wait::Kind::Physics && physicsSteps_ > e.mark; });
}

void Routines::compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

}  // namespace engine
