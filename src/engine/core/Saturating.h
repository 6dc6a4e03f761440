#pragma once
// Sums and products of game counters (coins, scores, prices) that stop at
// the type's limits instead of overflowing: a balance at its maximum stays
// there when more is earned.

#include <limits>
#include <type_traits>

namespace engine {

template <class T>
constexpr T saturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T out;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
constexpr T saturatingMul(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T out;
    if (!__builtin_mul_overflow(a, b, &out)) return out;
    return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

}  // namespace engine
