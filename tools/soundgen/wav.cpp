#include "wav.h"

#include <string_view>

namespace soundgen {

namespace {

class Bytes {
public:
    void tag(std::string_view four) {
        for (char c : four) data_.push_back(static_cast<std::uint8_t>(c));
    }
    void u16(std::uint16_t v) {
        data_.push_back(static_cast<std::uint8_t>(v & 0xFF));
        data_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v & 0xFFFF));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    std::vector<std::uint8_t>& data() { return data_; }

private:
    std::vector<std::uint8_t> data_;
};

}  // namespace

std::vector<std::uint8_t> wavBytes(const std::vector<std::int16_t>& pcm, int sampleRate) {
    constexpr std::uint16_t kChannels = 1, kBitsPerSample = 16, kBlockAlign = kChannels * kBitsPerSample / 8;
    const auto dataSize = static_cast<std::uint32_t>(pcm.size() * kBlockAlign);
    Bytes out;
    out.tag("RIFF");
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
