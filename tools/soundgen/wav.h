#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

// A RIFF WAVE file: 16-bit PCM, one channel, at the rate given.
std::vector<std::uint8_t> wavBytes(const std::vector<std::int16_t>& pcm, int sampleRate);

}  // namespace soundgen
