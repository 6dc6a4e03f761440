#pragma once
// Listening: a test's listener on an engine Event, removed when it goes out
// of scope, so a failed assertion never leaves a lambda with dangling
// captures on a static event for the cases that follow.

#include "engine/core/Event.h"

#include <utility>

namespace test {

template <class... Args>
class Listening {
public:
    template <class F>
    Listening(engine::Event<Args...>& event, F&& listener) : event_(event), id_(event.add(std::forward<F>(listener))) {}
    ~Listening() { event_.remove(id_); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    engine::Event<Args...>& event_;
    typename engine::Event<Args...>::Id id_;
};

}  // namespace test
