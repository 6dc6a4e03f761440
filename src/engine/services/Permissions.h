#pragma once
// Permissions: the device's run-time permissions, in the phone platform's
// shape: a check and a request. On this desktop a permission is granted only
// by the player's own choice (the game grants it from a setting the player
// switched on); a request grants nothing by itself: it tells whoever listens
// (the game's consent card) that the player is being asked, and the answer
// comes later, if ever, through grant().

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

#include <set>
#include <string>
#include <string_view>

namespace engine {

class Permissions : public EngineService {
public:
    // The permission to read the device's precise location.
    static constexpr const char* kFineLocation = "android.permission.ACCESS_FINE_LOCATION";

    bool granted(std::string_view permission) const;
    // Asks the player; raises requested at once. Nothing is granted here.
    void request(const std::string& permission);
    // The player's answer (or a saved one): grants or takes back a permission.
    void grant(const std::string& permission, bool yes);

    // Requests made so far (tests and scenarios read it).
    int requestCount() const { return requests_; }

    Event<const std::string&> requested;

private:
    std::set<std::string, std::less<>> granted_;
    int requests_ = 0;
};

}  // namespace engine
