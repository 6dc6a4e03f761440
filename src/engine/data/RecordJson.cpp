#include "engine/data/RecordJson.h"

#include "engine/data/FieldJson.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string recordJson(const TypeInfo& type, const void* record) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // The field list hands out writable addresses; nothing here writes.
    void* self = const_cast<void*>(record);
    for (const FieldInfo* f : type.allFields()) out[f->name] = nlohmann::ordered_json(f->type->write(f->address(self)));
    return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
