#pragma once
// Random: the engine's one random generator, shared by everything in a run.
//
// Seeded from --seed (or the clock) at start-up; re-seeding gives the same
// sequence again. The generator is xoshiro128** so the state is small enough
// to put into a state hash.

#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }

    void setSeed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // Integer in [a, b): b is never returned; when b <= a the result is a.
    int range(int a, int b);
    // Float in [a, b]: both ends can be returned.
    float range(float a, float b);
    // Float in [0, 1], both ends included.
    float value();
    // The [0, 1] value that 32 random bits map to: 0 gives 0, all ones give 1.
    static float unitFromBits(uint32_t bits) { return float(bits >> 8) / float((1u << 24) - 1); }
    // Raw 32 random bits.
    uint32_t next();

    const std::array<uint32_t, 4>& state() const { return s_; }

private:
    uint64_t seed_ = 1;
    std::array<uint32_t, 4> s_{};
};

}  // namespace engine
