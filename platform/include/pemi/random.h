// The program's one pseudo-random generator, seeded from the clock at start.
// A choice takes Next() modulo the number of choices.  Tests replace the
// source to make choices predictable.
#pragma once

#include <cstdint>
#include <functional>

namespace pemi {

// A source of choices (0 .. 32767), passed to whoever draws: the program's
// generator, or a fixed sequence in tests.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Next() = 0;
};
RandomSource &ProgramRandom();

class Random {
public:
    static int Next();  // 0 .. 32767
    static void Seed(uint32_t seed);
    static void SeedFromClock();
    // Replaces the generator (empty function: back to the generator).
    static void SetSource(std::function<int()> source);
};

}  // namespace pemi
