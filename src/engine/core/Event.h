#pragma once
// Event<Args...>: a typed list of listeners called in the order they were
// added. Listeners may add or remove listeners while the event is raised;
// those changes apply from the next raise.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = uint32_t;

    Id add(Listener listener) {
        listeners_.push_back({++lastId_, std::make_shared<const Listener>(std::move(listener))});
        return lastId_;
    }
    void remove(Id id) {
        for (auto& e : listeners_)
            if (e.id == id) e.removed = true;
        if (raising_ == 0) compact();
    }
    void clear() {
        for (auto& e : listeners_) e.removed = true;
        if (raising_ == 0) compact();
    }
    size_t size() const {
        size_t n = 0;
        for (auto& e : listeners_) n += !e.removed;
        return n;
    }
    bool empty() const { return size() == 0; }

    void operator()(Args... args) {
        ++raising_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i) {
            if (listeners_[i].removed) continue;
            // Held by a second owner: the listener may remove itself, or add
            // one that moves the list, while it runs. Sharing it, rather than
            // copying the function, costs no allocation on a raise.
            const std::shared_ptr<const Listener> f = listeners_[i].fn;
            (*f)(args...);
        }
        if (--raising_ == 0) compact();
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<const Listener> fn;
        bool removed = false;
    };
    void compact() { std::erase_if(listeners_, [](const Entry& e) { return e.removed; }); }

    std::vector<Entry> listeners_;
    Id lastId_ = 0;
    int raising_ = 0;
};

}  // namespace engine
