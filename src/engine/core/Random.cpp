/*
 * Expands a 64-bit seed into four 32-bit state words and advances them on each raw draw. The range
 * and value functions all draw through next, so an added or dropped call shifts every later
 * result.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t splitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::setSeed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    uint64_t a = splitMix(x), b = splitMix(x);
    s_ = {uint32_t(a), uint32_t(a >> 32), uint32_t(b), uint32_t(b >> 32)};
    // An all-zero state would yield zeros for ever, so one bit is forced on.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::next() {
    const uint32_t result = rotl(s_[1] * 5, 7) * 9;
    const uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = rotl(s_[3], 11);
    return result;
}

int Random::range(int a, int b) {
    // Returns without drawing, so an empty range leaves the sequence untouched.
    if (b <= a) return a;
    const uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    // Rejection keeps the distribution even for spans that do not divide 2^32.
    const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    // For a span of 10 the limit is 4294967290, so the top six raw values are drawn again.
    do {
        r = next();
    } while (r >= limit);
    return int(int64_t(a) + int64_t(r % span));
}

float Random::value() {
    // 24 bits over 2^24 - 1 steps, so 0 and 1 are both reachable.
    return unitFromBits(next());
}

float Random::range(float a, float b) {
    const float u = value();
    // Returns b itself, since a + (b - a) can round to a different value.
    if (u >= 1.0f) return b;
    return a + (b - a) * u;
}

}  // namespace engine
