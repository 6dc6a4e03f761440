#include "engine/scenario/StateHash.h"

#include "engine/core/Reflect.h"
#include "engine/data/FieldJson.h"

#include <fmt/format.h>

namespace engine {

namespace {

// Text that is not UTF-8 (a damaged store, a file's bytes) hashes with
// its bad bytes as U+FFFD instead of stopping the run.
std::string text(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Fixed precision so that a value read back from text hashes the same.
std::string num(float v) { return fmt::format("{:.5f}", v == 0.0f ? 0.0f : v); }

void addObject(Fnv& f, GameObject& go) {
    f.add(go.path());
    f.add(go.activeSelf() ? "1" : "0");
    vec3 p = go.transform().position();
    quat r = go.transform().rotation();
    if (r.w < 0) r = -r;  // q and -q are the same rotation
    f.add(num(p.x) + num(p.y) + num(p.z) + num(r.w) + num(r.x) + num(r.y) + num(r.z));
    for (auto& c : go.components()) {
        const TypeInfo* t = TypeRegistry::instance().find(*c);
        if (!t) continue;
        f.add(t->name);
        f.add(c->enabled() ? "1" : "0");
        f.add(text(writeFields(*t, c.get())));
    }
}

}  // namespace

uint64_t stateHash(Engine& engine) {
    Fnv f;
    engine.persistentScene().forEachObject([&](GameObject& go) { addObject(f, go); });
    f.add("|");
    engine.activeScene().forEachObject([&](GameObject& go) { addObject(f, go); });
    for (const TypeInfo* t : TypeRegistry::instance().all())
        if (t->kind == TypeInfo::Kind::Static) {
            f.add(t->name);
            f.add(text(writeFields(*t, nullptr)));
        }
    for (uint32_t s : engine.random().state()) f.add(std::to_string(s));
    return f.h;
}

uint64_t sceneHash(Scene& scene) {
    Fnv f;
    scene.forEachObject([&](GameObject& go) { addObject(f, go); });
    return f.h;
}

std::string sceneHashText(Scene& scene) { return fmt::format("{:016x}", sceneHash(scene)); }

std::string stateHashText(Engine& engine) { return fmt::format("{:016x}", stateHash(engine)); }

}  // namespace engine
