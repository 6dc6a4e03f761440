#pragma once
// Statics: every static that holds game state registers a reset here, so
// one process can start the game afresh (tests do this between cases). The
// class's registerType() adds it, next to its field list:
//
//   template <>
//   inline void engine::registerType<fire>() {
//       engine::reflect<fire>("fire");
//       engine::Statics::add("fire", [] { fire::instance = nullptr; });
//   }

#include <functional>
#include <string>

namespace engine {

class Statics {
public:
    // Registers a reset (from a registerType(), never a static initialiser).
    static void add(std::string owner, std::function<void()> reset);
    // Runs every registered reset, in registration order.
    static void resetAll();
    static size_t count();
};

}  // namespace engine
