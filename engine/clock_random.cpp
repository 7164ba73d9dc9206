#include "engine/clock_random.h"

#include <chrono>

namespace vk {

double SplitMixRandom::next() {
    m_state += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The top 53 bits: every value a double holds exactly, never 1.0.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

ClockRandom::ClockRandom() : SplitMixRandom(0) { reseed(); }

void ClockRandom::reseed() {
    // Nanoseconds, so that reseeding at every dice tick still gives new
    // numbers; added rather than assigned, so two reseeds within one clock
    // tick still move on.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    m_state += static_cast<std::uint64_t>(now) * 0xD1B54A32D192ED03ULL;
}

} // namespace vk
