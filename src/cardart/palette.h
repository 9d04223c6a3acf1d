#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace cardgen {

// The sixteen colours the design is drawn in.  The sheet at the design size is stored at four bits
// per pixel, so there a pixel is an index into the first sixteen entries of kPalette.  Pure aqua
// is deliberately absent, and no blend below comes to it: the game reserves it.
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

inline constexpr std::size_t kBaseColours = 16;

namespace palette_detail {

inline constexpr std::array<Rgb, kBaseColours> kBase{{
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

// Colours that meet along an edge of the design, with how many blends lie between them.  Ink on
// the white card gets the most, since every index, pip and outline is drawn so; the figures'
// colours meet one another and the back's blues theirs.
struct Blends {
    std::array<Colour, 11> colours;
    std::size_t count;
    bool towardWhite;  // each colour toward white, or every two of them
    int steps;
};
inline constexpr Blends kEdges[] = {
    {{Black, DarkRed, Green, Brown, Navy, Purple, Teal, Silver, Grey, Red, Skin}, 11, true, 7},
    {{Gold, Blue, LightBlue, DarkGrey}, 4, true, 7},
    {{Black, Red, Blue, Gold, Skin, Brown, Purple, Green, Silver, DarkGrey, White}, 10, false, 2},
    {{Navy, Blue, LightBlue}, 3, false, 3},
};

constexpr std::uint8_t mix(std::uint8_t a, std::uint8_t b, int k, int n) {
    return static_cast<std::uint8_t>((a * (n - k) + b * k + n / 2) / n);
}

constexpr std::size_t blendCount() {
    std::size_t n = 0;
    for (const Blends& e : kEdges)
        n += (e.towardWhite ? e.count : e.count * (e.count - 1) / 2) * static_cast<std::size_t>(e.steps);
    return n;
}

template <std::size_t N>
constexpr std::array<Rgb, N> build() {
    std::array<Rgb, N> out{};
    std::size_t i = 0;
    for (; i < kBaseColours; ++i) out[i] = kBase[i];
    const auto add = [&](Colour from, Colour to, int steps) {
        const Rgb a = kBase[from], b = kBase[to];
        for (int k = 1; k <= steps; ++k)
            out[i++] = {mix(a.r, b.r, k, steps + 1), mix(a.g, b.g, k, steps + 1), mix(a.b, b.b, k, steps + 1)};
    };
    for (const Blends& e : kEdges)
        for (std::size_t p = 0; p < e.count; ++p) {
            if (e.towardWhite) add(e.colours[p], White, e.steps);
            else
                for (std::size_t q = p + 1; q < e.count; ++q) add(e.colours[p], e.colours[q], e.steps);
        }
    return out;
}

}  // namespace palette_detail

// Every colour a card is drawn in at any scale: the design's sixteen, then blends of the colours
// that meet along the design's edges, which the smooth edges drawn at other scales take.  It
// leaves index 255 free, which marks a pixel nothing has been painted on.
inline constexpr std::size_t kPaletteSize = kBaseColours + palette_detail::blendCount();
static_assert(kPaletteSize <= 255);
inline constexpr std::array<Rgb, kPaletteSize> kPalette = palette_detail::build<kPaletteSize>();

// The index of the palette colour nearest to a colour.
std::uint8_t nearestColour(Rgb colour);

}  // namespace cardgen
