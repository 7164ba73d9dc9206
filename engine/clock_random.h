#pragma once

#include "game/game.h"

#include <random>

namespace vk {

// Uniform numbers in [0, 1), seeded from the clock at start and at each reseed.
class ClockRandom : public Random {
public:
    ClockRandom();
    double next() override;
    void reseed() override;

private:
    std::mt19937 m_engine;
    std::uniform_real_distribution<double> m_uniform{0.0, 1.0};
};

} // namespace vk
