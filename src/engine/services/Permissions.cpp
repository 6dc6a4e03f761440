/*
 * Keeps the set of granted names: grant() alone changes it, while request() counts the call and
 * notifies listeners before returning.
 */
#include "engine/services/Permissions.h"

namespace engine {

bool Permissions::granted(std::string_view permission) const { return granted_.find(permission) != granted_.end(); }

void Permissions::request(const std::string& permission) {
    ++requests_;
    requested(permission);
}

void Permissions::grant(const std::string& permission, bool yes) {
    if (yes) granted_.insert(permission);
    else if (auto it = granted_.find(permission); it != granted_.end()) granted_.erase(it);
}

}  // namespace engine
