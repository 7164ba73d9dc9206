#pragma once

// The game's sound cues, synthesised: short, soft-edged, the same bytes on
// every run.

#include <cstdint>
#include <string>
#include <vector>

namespace vk::art {

inline constexpr int CueSampleRate = 22050;

struct SoundCue {
    std::string fileName;
    std::vector<float> samples; // mono, -1..1
};

std::vector<SoundCue> soundCues();

// A complete 16-bit PCM mono WAVE file.
std::vector<std::uint8_t> wavFile(const std::vector<float>& samples, int sampleRate);

} // namespace vk::art
