#pragma once
// Statics: every static that holds game state registers a reset here, so
// one process can start the game afresh (tests do this between cases).
//
//   static int coins;
//   inline const bool coinsReset = engine::Statics::add("StaticValues", [] { coins = 0; });

#include <functional>
#include <string>

namespace engine {

class Statics {
public:
    // Registers a reset; returns true so it can initialise a static flag.
    static bool add(std::string owner, std::function<void()> reset);
    // Runs every registered reset, in registration order.
    static void resetAll();
    static size_t count();
};

}  // namespace engine
