#pragma once

#include <array>
#include <cstdint>

namespace cardgen {

// The sixteen colours every card and the small icon are drawn with.  The
// sheet is stored at four bits per pixel, so a pixel is an index into this
// table.  Pure aqua is deliberately absent: the game reserves it.
enum Colour : std::uint8_t {
    Black,
    DarkRed,
    Green,
    Brown,
    Navy,
    Purple,
    Teal,
    Silver,
    Grey,
    Red,
    Skin,
    Gold,
    Blue,
    LightBlue,
    DarkGrey,
    White,
};

struct Rgb {
    std::uint8_t r, g, b;
};

inline constexpr std::array<Rgb, 16> kPalette{{
    {0, 0, 0},        // Black
    {128, 0, 0},      // DarkRed
    {0, 128, 0},      // Green
    {150, 96, 32},    // Brown
    {0, 0, 128},      // Navy
    {128, 0, 128},    // Purple
    {0, 128, 128},    // Teal
    {192, 192, 192},  // Silver
    {128, 128, 128},  // Grey
    {216, 0, 0},      // Red
    {255, 216, 176},  // Skin
    {255, 200, 0},    // Gold
    {0, 64, 200},     // Blue
    {112, 160, 255},  // LightBlue
    {64, 64, 64},     // DarkGrey
    {255, 255, 255},  // White
}};

}  // namespace cardgen
