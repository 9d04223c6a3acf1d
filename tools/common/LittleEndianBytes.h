// Bytes of a file format that stores its numbers least significant byte first, as RIFF (WAV),
// BMP and ICO do.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class LittleEndianBytes {
public:
    void u8(std::uint8_t v) { data_.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v & 0xFF));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v & 0xFFFF));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    // Four characters naming a chunk, such as "RIFF".
    void tag(std::string_view four) {
        for (char c : four) u8(static_cast<std::uint8_t>(c));
    }
    std::vector<std::uint8_t>& data() { return data_; }

private:
    std::vector<std::uint8_t> data_;
};
