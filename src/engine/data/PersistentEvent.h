#pragma once
// PersistentEvent<Args...>: an event whose listeners can be set in scene and
// template files (a button's click list, the gift box's onRewardSelected),
// plus listeners added in code.
//
// In files, a list of calls of registered listener methods (see
// TypeBuilder::method in Reflect.h):
//   "onClick": [
//     {"target": {"ref": "router", "component": "InitMenu"}, "method": "openHome", "args": [2]},
//     {"target": {"ref": "box", "component": "GiftShow"}, "method": "show"}
//   ]
// "args" fixes the arguments; without it the method takes no arguments or
// exactly the event's own (Reward for an Event<Reward>), which it is given.
// invoke() calls the file's listeners in list order, then the code's in the
// order they were added; a listener whose component is gone is skipped, and
// one that throws is logged and the others still run. Copies of an object
// copy the file's listeners (remapped into the copy) but not the code's.

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"

#include <array>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

// One listener set in a file.
struct PersistentCall {
    Ref<Component> target;
    const TypeInfo* type = nullptr;      // target's registered type
    const MethodInfo* method = nullptr;  // registered on type
    std::vector<std::shared_ptr<void>> args;  // fixed arguments, one per parameter
    bool passEventArgs = false;          // the method takes the event's own arguments
};

template <class... Args>
class PersistentEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = typename Event<Args...>::Id;

    using Call = PersistentCall;

    Id addListener(Listener listener) { return runtime_.add(std::move(listener)); }
    void removeListener(Id id) { runtime_.remove(id); }
    // Removes the listeners added in code; the file's stay.
    void removeAllListeners() { runtime_.clear(); }
    size_t listenerCount() const { return calls_.size() + runtime_.size(); }

    void invoke(Args... args) {
        for (size_t i = 0; i < calls_.size(); ++i) {
            Call& call = calls_[i];
            Component* c = call.target.get();
            if (!c || !call.method) continue;
            std::array<void*, sizeof...(Args) + 1> own{static_cast<void*>(&args)..., nullptr};
            std::vector<void*> fixed;
            for (auto& a : call.args) fixed.push_back(a.get());
            void* const* argv = call.passEventArgs ? own.data() : fixed.data();
            const MethodInfo* method = call.method;
            c->engine().call(*c, method->name.c_str(), [&] { method->call(c, argv); });
        }
        runtime_(args...);
    }
    void operator()(Args... args) { invoke(args...); }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<Call>& calls() { return calls_; }

private:
    std::vector<Call> calls_;
    Event<Args...> runtime_;
};

// The file side of every PersistentEvent (PersistentEvent.cpp): the
// listener list read, written and copied, given the event's own argument types.
struct PersistentEventFieldType : FieldType {
    std::string name() const override { return "event"; }
    void copy(void* dst, const void* src, const RemapTable& remap) const override;
    Json write(const void* v) const override;
    void read(void* v, const Json& j, ReadContext& ctx) const override;

protected:
    virtual std::vector<PersistentCall>& calls(void* v) const = 0;
    // C++ types of the event's arguments, decayed.
    virtual std::vector<std::type_index> own() const = 0;

private:
    PersistentCall readCall(const Json& j, ReadContext& ctx) const;
};

template <class... Args>
struct FieldTraits<PersistentEvent<Args...>> : PersistentEventFieldType {
protected:
    std::vector<PersistentCall>& calls(void* v) const override { return static_cast<PersistentEvent<Args...>*>(v)->calls(); }
    std::vector<std::type_index> own() const override { return {std::type_index(typeid(std::decay_t<Args>))...}; }
};

}  // namespace engine
