#pragma once

#include "game/game.h"

#include <cstdint>

namespace vk {

// Uniform numbers in [0, 1) from a SplitMix64 sequence: a few instructions a
// number, and cheap enough to stir the clock in at every dice tick.
class SplitMixRandom : public Random {
public:
    explicit SplitMixRandom(std::uint64_t seed) : m_state(seed) {}
    double next() override;
    void reseed() override {}

protected:
    std::uint64_t m_state;
};

// The game's dice: the clock is stirred into the sequence at start and at
// each reseed, so no two runs roll alike.
class ClockRandom : public SplitMixRandom {
public:
    ClockRandom();
    void reseed() override;
};

// The machine-played games' dice: the same seed rolls the same game; reseeding
// changes nothing.
using SeededRandom = SplitMixRandom;

} // namespace vk
