#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>

// The 32-bit Mersenne Twister seeded by the reference init_by_array, with
// the reference generator's 53-bit doubles. The confetti must come out the
// same at every opening, value for value, so neither the seeding nor the
// derivation of doubles may be the standard library's own.
class MersenneRandom {
public:
    explicit MersenneRandom(std::initializer_list<std::uint32_t> key);

    // The next raw 32-bit output.
    std::uint32_t next_u32();

    // A double in [0, 1) built from 53 random bits of two outputs.
    double random();

    // a + (b - a) * random(), in that order.
    double uniform(double a, double b);

    // An integer in [0, n): the top bits of one output per try (as many as
    // the bit length of n), drawn again while the value is n or more.
    // n must be at least 1.
    int below(int n);

private:
    std::mt19937 _engine;
};
