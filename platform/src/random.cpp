/*
 * Produces 15-bit random numbers from a process-wide linear congruential state, unless SetSource
 * has installed a replacement source whose results are masked to the same range. ProgramRandom
 * exposes Random::Next through the RandomSource interface.
 */
#include "pemi/random.h"

#include <chrono>

namespace pemi {
namespace {

uint32_t g_state = 1;
std::function<int()> g_source;

}  // namespace

int Random::Next() {
    // Only the low 15 bits are kept, so results stay within 0 to 32767 whatever the source
    // returns.
    if (g_source) return g_source() & 0x7FFF;
    // The classic linear congruential generator, 15 bits out.
    g_state = g_state * 214013u + 2531011u;
    return static_cast<int>((g_state >> 16) & 0x7FFF);
}

void Random::Seed(uint32_t seed) { g_state = seed; }

// The clock count is truncated to its low 32 bits.
void Random::SeedFromClock() {
    Seed(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

RandomSource &ProgramRandom() {
    struct Program : RandomSource {
        int Next() override { return Random::Next(); }
    };
    static Program source;
    return source;
}

void Random::SetSource(std::function<int()> source) { g_source = std::move(source); }

}  // namespace pemi
