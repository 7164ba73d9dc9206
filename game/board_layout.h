#pragma once

// The fixed layout of the board window's ring, in twips.

#include <array>
#include <cstdint>

namespace vk {

inline constexpr int BoxSize = 1080;

struct BoxLayout {
    int left;
    int top;
    std::uint32_t colour;     // RGB
    int markLeft;             // owner mark inside the box; -1: the square has none
    int markTop;
    std::uint32_t markColour; // RGB
};

// Index = square number 0-39.
extern const std::array<BoxLayout, 40> BoxLayouts;

inline constexpr std::uint32_t Yellow = 0xFFFF00;
inline constexpr std::uint32_t Black = 0x000000;

} // namespace vk
