/*
 * Copies, writes and reads the list of listeners that an event field keeps: a target component,
 * one of its registered methods and the arguments. Arguments are held without their static type,
 * so the method's makeParam creates each one and its paramFields copies, writes or reads it. A
 * call either has fixed arguments or passes on those of the event, and readCall decides which from
 * the presence of "args" and the method's parameters.
 */
#include "engine/data/PersistentEvent.h"

#include "engine/data/FieldJson.h"

namespace engine {

void PersistentEventFieldType::copy(void* dst, const void* src, const RemapTable& remap) const {
    auto& d = calls(dst);
    auto& s = calls(const_cast<void*>(src));
    d.clear();
    for (const PersistentCall& from : s) {
        PersistentCall to = from;
        // A target inside the copied trees is replaced by its copy; one outside them stays as it
        // is, so the copied event still calls the same component.
        Component* t = from.target.get();
        Object* mapped = t ? remap.find(t) : nullptr;
        to.target = mapped ? static_cast<Component*>(mapped) : t;
        for (size_t i = 0; i < from.args.size() && from.method; ++i) {
            // A new argument is created first and then filled by its field type, so that
            // references inside it are remapped in the copy.
            to.args[i] = from.method->makeParam[i]();
            from.method->paramFields[i]->copy(to.args[i].get(), from.args[i].get(), remap);
        }
        d.push_back(std::move(to));
    }
}

Json PersistentEventFieldType::write(const void* v) const {
    Json out = Json::array();
    for (const PersistentCall& c : calls(const_cast<void*>(v))) {
        Json entry;
        Component* t = c.target.get();
        entry["target"] = t ? Json{{"ref", t->gameObject()->path()}, {"component", c.type ? c.type->name : ""}}
                            : Json(nullptr);
        entry["method"] = c.method ? c.method->name : "";
        // Leaving "args" out is how a call that passes the event's own arguments is marked;
        // readCall recognises it by the parameter types.
        if (!c.passEventArgs && !c.args.empty()) {
            Json args = Json::array();
            for (size_t i = 0; i < c.args.size(); ++i) args.push_back(c.method->paramFields[i]->write(c.args[i].get()));
            entry["args"] = args;
        }
        out.push_back(entry);
    }
    return out;
}

// null means no listeners. The index goes in front of an error, so a bad first argument of the
// second listener reads "[1]: args[0]: ...".
void PersistentEventFieldType::read(void* v, const Json& j, ReadContext& ctx) const {
    auto& list = calls(v);
    list.clear();
    if (j.is_null()) return;
    if (!j.is_array()) detail::wrongType("a list of {\"target\", \"method\", \"args\"} listeners", j);
    for (size_t i = 0; i < j.size(); ++i) {
        try {
            list.push_back(readCall(j[i], ctx));
        } catch (const FieldError& e) {
            throw FieldError("[" + std::to_string(i) + "]: " + e.what());
        }
    }
}

PersistentCall PersistentEventFieldType::readCall(const Json& j, ReadContext& ctx) const {
    const char* shape = "{\"target\": {\"ref\": \"id\", \"component\": \"Type\"}, \"method\": \"name\", \"args\": [...]}";
    if (!j.is_object()) detail::wrongType(shape, j);
    // An unknown entry is refused, so a misspelt "args" cannot pass for a call without arguments.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "method" && it.key() != "args") detail::wrongType(shape, j);
    auto target = j.find("target");
    auto method = j.find("method");
    if (target == j.end() || method == j.end() || !method->is_string()) detail::wrongType(shape, j);
    PersistentCall call;
    Component* c = ctx.resolveComponent(*target, nullptr);
    call.target = c;
    call.type = TypeRegistry::instance().find(*c);
    if (!call.type) throw FieldError("the target's component type is not registered");
    const std::string& name = method->get_ref<const std::string&>();
    // The method is looked up in the type of the component found, so the target has to be resolved
    // first.
    call.method = call.type->findMethod(name);
    if (!call.method) {
        auto hints = call.type->closestMethods(name);
        throw FieldError(call.type->name + " has no listener method \"" + name + "\"" +
                         (hints.empty() ? std::string(" (it lists none)") : " (closest: \"" + hints.front() + "\")"));
    }
    const MethodInfo& m = *call.method;
    auto args = j.find("args");
    // Given "args" win even when the event could supply matching arguments itself. Their number
    // must match exactly, so an empty list suits only a method without parameters.
    if (args != j.end()) {
        if (!args->is_array()) detail::wrongType("a list of arguments", *args);
        if (args->size() != m.params.size())
            throw FieldError(call.type->name + "." + name + " takes " + std::to_string(m.params.size()) +
                             " arguments; \"args\" gives " + std::to_string(args->size()));
        for (size_t i = 0; i < m.params.size(); ++i) {
            // Reported from 1 here, while the "args[0]" of a failed read below counts from 0.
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
    // Without "args" the types decide. For an event giving one int, a method without parameters is
    // called with nothing, a method taking an int gets the event's value, and a method taking a
    // float is refused, since the types must be equal and no conversion is tried.
    const std::vector<std::type_index> own = this->own();
    if (m.params.empty()) return call;
    if (m.params == own) {
        call.passEventArgs = true;
        return call;
    }
    throw FieldError(call.type->name + "." + name + " takes " + std::to_string(m.params.size()) +
                     " arguments that the event does not give; fix them with \"args\"");
}

}  // namespace engine
