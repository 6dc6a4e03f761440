/*
 * Keeps one process-wide list of reset callbacks, built on first use; resetAll runs them in the
 * order added and keeps them registered for the next run.
 */
#include "engine/core/Statics.h"

#include <vector>

namespace engine {

namespace {
struct Entry {
    std::string owner;
    std::function<void()> reset;
};
std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}
}  // namespace

void Statics::add(std::string owner, std::function<void()> reset) {
    entries().push_back({std::move(owner), std::move(reset)});
}

void Statics::resetAll() {
    for (auto& e : entries()) e.reset();
}

size_t Statics::count() { return entries().size(); }

}  // namespace engine
