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

template <class... Args>
class PersistentEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Id = typename Event<Args...>::Id;

    // One listener set in a file.
    struct Call {
        Ref<Component> target;
        const TypeInfo* type = nullptr;      // target's registered type
        const MethodInfo* method = nullptr;  // registered on type
        std::vector<std::shared_ptr<void>> args;  // fixed arguments, one per parameter
        bool passEventArgs = false;          // the method takes the event's own arguments
    };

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

template <class... Args>
struct FieldTraits<PersistentEvent<Args...>> : FieldType {
    using E = PersistentEvent<Args...>;
    using Call = typename E::Call;

    std::string name() const override { return "event"; }

    void copy(void* dst, const void* src, const RemapTable& remap) const override {
        auto& d = static_cast<E*>(dst)->calls();
        auto& s = static_cast<const E*>(src)->calls();
        d.clear();
        for (const Call& from : s) {
            Call to = from;
            Component* t = from.target.get();
            Object* mapped = t ? remap.find(t) : nullptr;
            to.target = mapped ? static_cast<Component*>(mapped) : t;
            for (size_t i = 0; i < from.args.size() && from.method; ++i) {
                to.args[i] = from.method->makeParam[i]();
                from.method->paramFields[i]->copy(to.args[i].get(), from.args[i].get(), remap);
            }
            d.push_back(std::move(to));
        }
    }

    Json write(const void* v) const override {
        Json out = Json::array();
        for (const Call& c : static_cast<const E*>(v)->calls()) {
            Json entry;
            Component* t = c.target.get();
            entry["target"] = t ? Json{{"ref", t->gameObject()->path()}, {"component", c.type ? c.type->name : ""}}
                                : Json(nullptr);
            entry["method"] = c.method ? c.method->name : "";
            if (!c.passEventArgs && !c.args.empty()) {
                Json args = Json::array();
                for (size_t i = 0; i < c.args.size(); ++i) args.push_back(c.method->paramFields[i]->write(c.args[i].get()));
                entry["args"] = args;
            }
            out.push_back(entry);
        }
        return out;
    }

    void read(void* v, const Json& j, ReadContext& ctx) const override {
        auto& calls = static_cast<E*>(v)->calls();
        calls.clear();
        if (j.is_null()) return;
        if (!j.is_array()) detail::wrongType("a list of {\"target\", \"method\", \"args\"} listeners", j);
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                calls.push_back(readCall(j[i], ctx));
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }

private:
    static Call readCall(const Json& j, ReadContext& ctx) {
        const char* shape = "{\"target\": {\"ref\": \"id\", \"component\": \"Type\"}, \"method\": \"name\", \"args\": [...]}";
        if (!j.is_object()) detail::wrongType(shape, j);
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "target" && it.key() != "method" && it.key() != "args") detail::wrongType(shape, j);
        auto target = j.find("target");
        auto method = j.find("method");
        if (target == j.end() || method == j.end() || !method->is_string()) detail::wrongType(shape, j);
        Call call;
        Component* c = ctx.resolveComponent(*target, nullptr);
        call.target = c;
        call.type = TypeRegistry::instance().find(*c);
        if (!call.type) throw FieldError("the target's component type is not registered");
        const std::string& name = method->get_ref<const std::string&>();
        call.method = call.type->findMethod(name);
        if (!call.method) {
            auto hints = call.type->closestMethods(name);
            throw FieldError(call.type->name + " has no listener method \"" + name + "\"" +
                             (hints.empty() ? std::string(" (it lists none)") : " (closest: \"" + hints.front() + "\")"));
        }
        const MethodInfo& m = *call.method;
        auto args = j.find("args");
        if (args != j.end()) {
            if (!args->is_array()) detail::wrongType("a list of arguments", *args);
            if (args->size() != m.params.size())
                throw FieldError(call.type->name + "." + name + " takes " + std::to_string(m.params.size()) +
                                 " arguments; \"args\" gives " + std::to_string(args->size()));
            for (size_t i = 0; i < m.params.size(); ++i) {
                if (!m.paramFields[i]) throw FieldError("argument " + std::to_string(i + 1) + " of " + name + " cannot be written in a file");
                call.args.push_back(m.makeParam[i]());
                try {
                    m.paramFields[i]->read(call.args.back().get(), (*args)[i], ctx);
                } catch (const FieldError& e) {
                    throw FieldError("args[" + std::to_string(i) + "]: " + e.what());
                }
            }
            return call;
        }
        const std::vector<std::type_index> own{std::type_index(typeid(std::decay_t<Args>))...};
        if (m.params.empty()) return call;
        if (m.params == own) {
            call.passEventArgs = true;
            return call;
        }
        throw FieldError(call.type->name + "." + name + " takes " + std::to_string(m.params.size()) +
                         " arguments that the event does not give; fix them with \"args\"");
    }
};

}  // namespace engine
