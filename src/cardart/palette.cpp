#include "palette.h"

#include <array>
#include <limits>

namespace cardgen {

namespace {

std::uint8_t search(Rgb colour) {
    // Distances weighted as the eye weighs the three, and a change of hue counted again, so that a
    // blend finds the step that looks nearest and the edge of a grey shape stays grey.
    std::uint8_t best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        const Rgb& p = kPalette[i];
        const int dr = colour.r - p.r, dg = colour.g - p.g, db = colour.b - p.b;
        const int redGreen = dr - dg, greenBlue = dg - db;
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db + 4 * (redGreen * redGreen + greenBlue * greenBlue);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint8_t>(i);
        }
    }
    return best;
}

}  // namespace

std::uint8_t nearestColour(Rgb colour) {
    // A face holds a few hundred colours over many thousand pixels: each thread remembers the
    // answers it found, in a table with one place for each of 4096 hashes.
    struct Answer {
        std::uint32_t key = std::numeric_limits<std::uint32_t>::max();
        std::uint8_t index = 0;
    };
    thread_local std::array<Answer, 4096> answers;
    const std::uint32_t key = std::uint32_t(colour.r) << 16 | std::uint32_t(colour.g) << 8 | colour.b;
    Answer& answer = answers[(key * 2654435761u) >> 20];
    if (answer.key != key) answer = {key, search(colour)};
    return answer.index;
}

}  // namespace cardgen
