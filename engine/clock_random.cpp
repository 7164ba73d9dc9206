#include "engine/clock_random.h"

#include <chrono>

namespace vk {

ClockRandom::ClockRandom() { reseed(); }

double ClockRandom::next() {
    // The distribution may return 1.0 through rounding on some libraries.
    double value = m_uniform(m_engine);
    return value < 1.0 ? value : 0.0;
}

void ClockRandom::reseed() {
    // Nanoseconds, so that reseeding at every dice tick still gives new numbers.
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
    m_engine.seed(seq);
}

} // namespace vk
