// Checks the committed card artwork (res/cards.bmp, res/icon32.ico) that the
// game loads at start-up: the file layout the loader relies on and the sheet
// grid the card painter cuts cells from.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Decodes the bitmap by hand, without an image library, so that header fields, palette indexes and
// pixels can each be checked against fixed numbers. The sheet is read once, on first use, and
// shared read-only by the tests built on the fixture, whose set-up stops a test before its body if
// the size or palette is wrong. Pixel lookups go from a cell position to a sheet position, then to
// a palette index and its colour. The icon test stands apart and uses just the byte readers.
constexpr int kCellW = 72;
constexpr int kCellH = 96;
constexpr int kColumns = 13;
constexpr int kRows = 5;

// A file that can't be opened gives an empty vector rather than an error, so callers check the
// size before indexing.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian, low byte first: bytes 0x28 0x00 read as 40. A position past the end throws from
// at(), which fails the test instead of reading stray memory.
std::uint32_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b.at(at) | (b.at(at + 1) << 8));
}
// The halves are already unsigned 32-bit, so shifting the high one by 16 can't overflow a signed
// int.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return u16(b, at) | (u16(b, at + 2) << 16);
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

bool isWhite(Rgb c) { return c == Rgb{255, 255, 255}; }
// Red must be at least half strength and at least twice each other channel: (128, 64, 64) passes,
// (255, 128, 0) doesn't, since 256 > 255.
bool isReddish(Rgb c) { return c.r >= 128 && c.g * 2 <= c.r && c.b * 2 <= c.r; }

// res/cards.bmp decoded just enough to read pixels; the header fields are
// kept raw so the tests can check them.
struct Sheet {
    std::vector<std::uint8_t> bytes;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<Rgb> palette;

    static const Sheet& get() {
        static const Sheet sheet = load(NELVO_SOURCE_DIR "/res/cards.bmp");
        return sheet;
    }

    static Sheet load(const std::string& path) {
        Sheet s;
        s.bytes = readFile(path);
        // The file header takes 14 bytes and the info header 40. Anything shorter leaves the width
        // at 0, which the fixture's set-up reports.
        if (s.bytes.size() < 54) return s;
        s.width = static_cast<std::int32_t>(u32(s.bytes, 18));
        s.height = static_cast<std::int32_t>(u32(s.bytes, 22));
        const std::uint32_t used = u32(s.bytes, 46);
        // The palette follows the info header, whose own size field says where it ends: 14 + 40 =
        // 54.
        const std::size_t at = 14 + u32(s.bytes, 14);
        // A colour count of 0 means the full 16 of a four-bit bitmap. The size test ends the loop
        // at a cut-off palette. Entries are stored blue, green, red and a spare byte, hence the
        // reversed order.
        for (std::uint32_t i = 0; i < (used ? used : 16) && at + 4 * i + 3 < s.bytes.size(); ++i)
            s.palette.push_back({s.bytes[at + 4 * i + 2], s.bytes[at + 4 * i + 1], s.bytes[at + 4 * i]});
        return s;
    }

    int index(int x, int y) const {
        // Rows are padded to whole 32-bit words: 936 pixels make 3744 bits, exactly 117 words or
        // 468 bytes.
        const std::size_t stride = static_cast<std::size_t>((width * 4 + 31) / 32 * 4);
        const std::size_t row = static_cast<std::size_t>(height - 1 - y);  // rows are stored bottom-up
        const std::uint8_t b = bytes.at(u32(bytes, 10) + row * stride + static_cast<std::size_t>(x / 2));
        // Two pixels share a byte, the left one in the high half: x = 5 is the low half of byte 2.
        return x % 2 == 0 ? b >> 4 : b & 0x0F;
    }
    Rgb colour(int x, int y) const { return palette.at(static_cast<std::size_t>(index(x, y))); }

    // Pixel (x, y) of the card drawing in a cell.
    Rgb cell(int column, int row, int x, int y) const { return colour(column * kCellW + x, row * kCellH + y); }

    // Compares palette indexes, not colours, and leaves out the last column and row, which are
    // white in every cell and tell nothing apart.
    bool cellsEqual(int row, int a, int b) const {
        for (int y = 0; y < kCellH - 1; ++y)
            for (int x = 0; x < kCellW - 1; ++x)
                if (index(a * kCellW + x, row * kCellH + y) != index(b * kCellW + x, row * kCellH + y))
                    return false;
        return true;
    }
};

class CardSheet : public ::testing::Test {
protected:
    void SetUp() override {
        // The fatal checks here keep the test bodies from running, so they can index the header
        // bytes and compute pixel positions without checking again.
        ASSERT_EQ(sheet.width, kCellW * kColumns) << "cannot read res/cards.bmp or wrong width";
        ASSERT_EQ(sheet.height, kCellH * kRows);
        ASSERT_EQ(sheet.palette.size(), 16u);
    }
    const Sheet& sheet = Sheet::get();
};

struct SuitRow {
    int row;
    const char* suit;
    bool red;
};
constexpr SuitRow kSuitRows[] = {
    {0, "clubs", false}, {1, "diamonds", true}, {2, "hearts", true}, {3, "spades", false}};

}  // namespace

TEST_F(CardSheet, HeaderIsAnUncompressedFourBitBitmap) {
    const std::vector<std::uint8_t>& b = sheet.bytes;
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(u32(b, 2), b.size()) << "file size field";
    EXPECT_EQ(u32(b, 14), 40u) << "BITMAPINFOHEADER size";
    EXPECT_EQ(u16(b, 26), 1u) << "planes";
    EXPECT_EQ(u16(b, 28), 4u) << "bits per pixel";
    EXPECT_EQ(u32(b, 30), 0u) << "compression must be BI_RGB";
    const std::uint32_t stride = (kCellW * kColumns * 4 + 31) / 32 * 4;
    // The earliest place for pixels is 14 + 40 + 64 = 118; a gap after the palette is allowed.
    EXPECT_GE(u32(b, 10), 14u + 40u + 16u * 4u) << "pixels overlap the palette";
    // With pixels at 118 the file is 118 + 468 * 480 = 224758 bytes, with nothing after them.
    EXPECT_EQ(u32(b, 10) + stride * kCellH * kRows, b.size()) << "pixel data size";
}

TEST_F(CardSheet, PaletteHasWhiteButNoAqua) {
    bool white = false;
    for (const Rgb& c : sheet.palette) {
        EXPECT_NE(c, (Rgb{0, 255, 255})) << "aqua is reserved";
        white = white || isWhite(c);
    }
    EXPECT_TRUE(white);
}

TEST_F(CardSheet, EveryCellEndsInAWhiteColumnAndRow) {
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            SCOPED_TRACE("cell " + std::to_string(column) + "," + std::to_string(row));
            for (int y = 0; y < kCellH; ++y) ASSERT_TRUE(isWhite(sheet.cell(column, row, kCellW - 1, y))) << y;
            for (int x = 0; x < kCellW; ++x) ASSERT_TRUE(isWhite(sheet.cell(column, row, x, kCellH - 1))) << x;
        }
    }
}

TEST_F(CardSheet, CardsOfOneSuitAllDiffer) {
    for (const SuitRow& s : kSuitRows)
        for (int a = 0; a < kColumns; ++a)
            for (int b = a + 1; b < kColumns; ++b)
                EXPECT_FALSE(sheet.cellsEqual(s.row, a, b)) << s.suit << ": cards " << a << " and " << b;
}

TEST_F(CardSheet, OnlyRedSuitsUseRed) {
    for (const SuitRow& s : kSuitRows) {
        for (int column = 0; column < kColumns; ++column) {
            bool red = false;
            // Both loops stop at the first reddish pixel. The result is compared per card, so each
            // red card needs some red and a single reddish pixel fails a black one.
            for (int y = 0; y < kCellH - 1 && !red; ++y)
                for (int x = 0; x < kCellW - 1 && !red; ++x) red = isReddish(sheet.cell(column, s.row, x, y));
            EXPECT_EQ(red, s.red) << s.suit << " card " << column;
        }
    }
}

// The corner index is what shows of a card lying under another one, so it
// must sit within the top rows, and the same index appears upside down in the
// opposite corner.
TEST_F(CardSheet, CornerIndexShowsAtTheTopAndUpsideDownAtTheBottom) {
    constexpr int kShown = 28;
    for (const SuitRow& s : kSuitRows) {
        for (int column = 0; column < kColumns; ++column) {
            int ink = 0;
            bool turned = true;
            for (int y = 2; y < kShown; ++y) {
                for (int x = 1; x < 13; ++x) {
                    const Rgb c = sheet.cell(column, s.row, x, y);
                    ink += isWhite(c) ? 0 : 1;
                    // The drawing is 71 x 95 without the white edge, so a half turn takes (x, y)
                    // to (70 - x, 94 - y): (1, 2) pairs with (69, 92).
                    turned = turned && c == sheet.cell(column, s.row, kCellW - 2 - x, kCellH - 2 - y);
                }
            }
            // The area scanned is 12 x 26, or 312 pixels; a few stray marks aren't enough to count
            // as an index.
            EXPECT_GT(ink, 20) << s.suit << " card " << column << ": no index in the top corner";
            EXPECT_TRUE(turned) << s.suit << " card " << column;
        }
    }
}

TEST_F(CardSheet, LastRowHoldsBackAndTableThenWhite) {
    constexpr int row = 4;
    int backColours = 0;
    std::vector<bool> seen(16, false);
    for (int y = 0; y < kCellH - 1; ++y) {
        for (int x = 0; x < kCellW - 1; ++x) {
            const int i = sheet.index(x, row * kCellH + y);
            // Counts an index the first time it is seen. Four bits can't exceed 15, so the 16
            // flags suffice.
            backColours += seen[static_cast<std::size_t>(i)] ? 0 : 1;
            seen[static_cast<std::size_t>(i)] = true;
            const Rgb table = sheet.cell(1, row, x, y);
            ASSERT_TRUE(table.g > table.r && table.g > table.b) << "table cell at " << x << "," << y;
            // The table cell must be one flat colour, so each pixel is held against its corner.
            ASSERT_EQ(table, sheet.cell(1, row, 0, 0));
        }
    }
    EXPECT_GE(backColours, 3) << "the back should carry a pattern";
    // Unused cells are checked over their full size, edge included.
    for (int column = 2; column < kColumns; ++column)
        for (int y = 0; y < kCellH; ++y)
            for (int x = 0; x < kCellW; ++x)
                ASSERT_TRUE(isWhite(sheet.cell(column, row, x, y))) << "cell " << column << " at " << x << "," << y;
}

TEST(AppIcon, IsOne32x32SixteenColourImage) {
    const std::vector<std::uint8_t> b = readFile(NELVO_SOURCE_DIR "/res/icon32.ico");
    // The icon header takes 6 bytes, its one directory entry 16 and the bitmap header 40.
    ASSERT_GE(b.size(), 22u + 40u) << "cannot read res/icon32.ico";
    EXPECT_EQ(u16(b, 0), 0u);
    EXPECT_EQ(u16(b, 2), 1u) << "type must be icon";
    EXPECT_EQ(u16(b, 4), 1u) << "image count";
    EXPECT_EQ(b[6], 32);
    EXPECT_EQ(b[7], 32);
    // The entry starts at byte 6 and keeps the image's file offset in its last four bytes.
    const std::uint32_t at = u32(b, 18);
    const std::uint32_t xorBytes = 32 * 32 / 2;
    // The mask has one bit per pixel, so a row of 32 fills exactly 4 bytes.
    const std::uint32_t andBytes = 32 * 4;
    // For an image at 22 this gives 22 + 40 + 64 + 512 + 128 = 766 bytes. It is fatal because the
    // reads below rely on the offset.
    ASSERT_EQ(at + 40 + 16 * 4 + xorBytes + andBytes, b.size());
    EXPECT_EQ(u32(b, at), 40u) << "BITMAPINFOHEADER size";
    EXPECT_EQ(u32(b, at + 4), 32u) << "width";
    EXPECT_EQ(u32(b, at + 8), 64u) << "height counts image and mask";
    EXPECT_EQ(u16(b, at + 14), 4u) << "bits per pixel";
    EXPECT_EQ(u32(b, at + 16), 0u) << "compression";
}
