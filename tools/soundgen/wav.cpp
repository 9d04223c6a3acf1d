/*
 * Lays out a WAV file in memory, header first, with its sizes worked out from the sample count
 * before anything is appended.
 */
#include "wav.h"

#include "LittleEndianBytes.h"

#include <string_view>

namespace soundgen {

std::vector<std::uint8_t> wavBytes(const std::vector<std::int16_t>& pcm, int sampleRate) {
    constexpr std::uint16_t kChannels = 1, kBitsPerSample = 16, kBlockAlign = kChannels * kBitsPerSample / 8;
    const auto dataSize = static_cast<std::uint32_t>(pcm.size() * kBlockAlign);
    LittleEndianBytes out;
    out.tag("RIFF");
    // Counts the bytes after this field: the WAVE tag, the fmt chunk and the data chunk; 100
    // samples give 4 + 24 + 208 = 236.
    out.u32(4 + (8 + 16) + (8 + dataSize));
    out.tag("WAVE");
    out.tag("fmt ");
    out.u32(16);
    out.u16(1);  // PCM
    out.u16(kChannels);
    out.u32(static_cast<std::uint32_t>(sampleRate));
    out.u32(static_cast<std::uint32_t>(sampleRate) * kBlockAlign);
    out.u16(kBlockAlign);
    out.u16(kBitsPerSample);
    out.tag("data");
    out.u32(dataSize);
    for (std::int16_t s : pcm) out.u16(static_cast<std::uint16_t>(s));
    return std::move(out.data());
}

}  // namespace soundgen
