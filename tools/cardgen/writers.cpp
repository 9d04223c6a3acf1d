/*
 * Serialises palette-index pictures into the bytes of a four-bit BMP or a single-image ICO,
 * entirely in memory. Both writers compute sizes and offsets first, because the headers that hold
 * them precede the pixels, then append header, palette and rows in that order to one
 * LittleEndianBytes. The icon adds a one-bit mask after its colour rows, which is how unpainted
 * pixels stay distinct from index 0.
 */
#include "writers.h"

#include "LittleEndianBytes.h"

#include "palette.h"

#include <stdexcept>

namespace cardgen {

namespace {

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPaletteBytes = 16 * 4;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

// Rows are padded to a multiple of four bytes: 33 pixels at 4 bits give (132 + 31) / 32 * 4 = 20
// bytes.
std::uint32_t rowBytes(int width, int bitsPerPixel) {
    return static_cast<std::uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
}

// A positive height tells readers that rows run bottom-up, as pixelRows writes them.
void infoHeader(LittleEndianBytes& out, int width, int height, std::uint32_t imageSize) {
    out.u32(kInfoHeaderSize);
    out.u32(static_cast<std::uint32_t>(width));
    out.u32(static_cast<std::uint32_t>(height));
    out.u16(1);  // planes
    out.u16(4);  // bits per pixel
    out.u32(0);  // BI_RGB
    out.u32(imageSize);
    out.u32(kPixelsPerMetre);
    out.u32(kPixelsPerMetre);
    out.u32(16);  // colours used
    out.u32(0);   // all colours important
}

// Entries are stored blue first with a zero fourth byte. The offsets count on exactly
// kPaletteBytes here, so kBaseColours must be 16.
void palette(LittleEndianBytes& out) {
    for (std::size_t i = 0; i < kBaseColours; ++i) {
        const Rgb& c = kPalette[i];
        out.u8(c.b);
        out.u8(c.g);
        out.u8(c.r);
        out.u8(0);
    }
}

// Four-bit rows from the bottom of the picture up; clear pixels are written as
// index 0.
template <class Picture>
void pixelRows(LittleEndianBytes& out, const Picture& grid) {
    const std::uint32_t stride = rowBytes(grid.width(), 4);
    for (int y = grid.height() - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < grid.width(); ++x) {
            std::uint8_t index = grid.at(x, y);
            // Left at 0xFF, the value would also overwrite the neighbour's half of the byte.
            if (index == kClear) index = 0;
            // The left pixel of a pair takes the high four bits: x = 5 lands in the low half of
            // byte 2.
            row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
        }
        for (std::uint8_t b : row) out.u8(b);
    }
}

}  // namespace

std::vector<std::uint8_t> bmpBytes(const Sheet& grid) {
    // An index of 16 or more would not fit in four bits and would spill into the adjacent pixel.
    for (int y = 0; y < grid.deviceHeight(); ++y)
        for (int x = 0; x < grid.deviceWidth(); ++x)
            if (grid.at(x, y) >= kBaseColours) throw std::logic_error("a blended pixel in a four-bit bitmap");
    const std::uint32_t imageSize = rowBytes(grid.width(), 4) * static_cast<std::uint32_t>(grid.height());
    const std::uint32_t offset = 14 + kInfoHeaderSize + kPaletteBytes;
    LittleEndianBytes out;
    out.u8('B');
    out.u8('M');
    out.u32(offset + imageSize);
    out.u32(0);  // reserved
    out.u32(offset);
    infoHeader(out, grid.width(), grid.height(), imageSize);
    palette(out);
    pixelRows(out, grid);
    return std::move(out.data());
}

std::vector<std::uint8_t> icoBytes(const Grid& grid) {
    // The directory entry below has one byte for each dimension.
    if (grid.width() > 255 || grid.height() > 255) throw std::logic_error("icon too large");
    const std::uint32_t xorSize = rowBytes(grid.width(), 4) * static_cast<std::uint32_t>(grid.height());
    const std::uint32_t andStride = rowBytes(grid.width(), 1);
    const std::uint32_t andSize = andStride * static_cast<std::uint32_t>(grid.height());
    const std::uint32_t imageSize = kInfoHeaderSize + kPaletteBytes + xorSize + andSize;
    constexpr std::uint32_t offset = 6 + 16;

    LittleEndianBytes out;
    out.u16(0);  // reserved
    out.u16(1);  // icon
    out.u16(1);  // one image
    out.u8(static_cast<std::uint8_t>(grid.width()));
    out.u8(static_cast<std::uint8_t>(grid.height()));
    out.u8(16);  // colours
    out.u8(0);
    out.u16(1);  // planes
    out.u16(4);  // bits per pixel
    out.u32(imageSize);
    out.u32(offset);

    // The stored height covers the colour image and the mask together.
    infoHeader(out, grid.width(), grid.height() * 2, xorSize + andSize);
    palette(out);
    pixelRows(out, grid);
    for (int y = grid.height() - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(andStride, 0);
        // A set bit means transparent, leftmost pixel in the top bit: x = 10 sets 0x20 in byte 1.
        for (int x = 0; x < grid.width(); ++x)
            if (grid.at(x, y) == kClear) row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        for (std::uint8_t b : row) out.u8(b);
    }
    return std::move(out.data());
}

}  // namespace cardgen
