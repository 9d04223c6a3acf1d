// cardgen: draws the card sheet and the application icons.
//
//   cardgen [output-folder]      (default: res)
//   cardgen --sheet RATIO FILE [DECK]
//                                the sheet at a device pixel ratio, as a binary PPM, in the deck
//                                named (four-colours, large-index, or both joined by a comma)
//
// Writes cards.bmp, icon32.ico and icons/nelvo-NN.png into the folder.  The
// output depends only on this program, so running it again gives the same
// bytes.  The sheet at a ratio is what the program shows at that display
// scale and zoom, for the tests that read the screen.

#include "cards.h"
#include "icon.h"
#include "palette.h"
#include "writers.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Binary mode keeps newline bytes in the image data from being translated on Windows, and
// truncation leaves no tail of a longer earlier file.
void writeFile(const std::filesystem::path& path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    writeFile(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Encodes into memory first, so an image that fails to encode throws before the file on disk is
// opened or truncated.
void writePng(const std::filesystem::path& path, const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) throw std::runtime_error("cannot encode " + path.string());
    writeFile(path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

cardgen::Deck deckNamed(const std::string& name) {
    cardgen::Deck deck;
    for (std::size_t start = 0; start <= name.size() && !name.empty();) {
        const std::size_t comma = std::min(name.find(',', start), name.size());
        const std::string part = name.substr(start, comma - start);
        if (part == "four-colours") deck.fourColours = true;
        else if (part == "large-index") deck.largeIndex = true;
        else throw std::runtime_error("no deck " + part);
        start = comma + 1;
    }
    return deck;
}

void writeSheetPpm(double ratio, const std::filesystem::path& path, cardgen::Deck deck) {
    const cardgen::Sheet sheet = cardgen::cardSheet(ratio, deck);
    std::string bytes = "P6\n" + std::to_string(sheet.deviceWidth()) + " " + std::to_string(sheet.deviceHeight()) + "\n255\n";
    for (int y = 0; y < sheet.deviceHeight(); ++y)
        for (int x = 0; x < sheet.deviceWidth(); ++x) {
            const cardgen::Rgb c = cardgen::kPalette[sheet.at(x, y)];
            bytes += {char(c.r), char(c.g), char(c.b)};
        }
    writeFile(path, bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    const bool sheet = (argc == 4 || argc == 5) && std::string(argv[1]) == "--sheet";
    if (argc > 2 && !sheet) {
        std::fprintf(stderr, "usage: %s [output-folder] | --sheet RATIO FILE [DECK]\n", argv[0]);
        return 2;
    }
    try {
        if (sheet) {
            writeSheetPpm(std::stod(argv[2]), argv[3], deckNamed(argc == 5 ? argv[4] : ""));
            return 0;
        }
        const std::filesystem::path out = argc == 2 ? argv[1] : "res";
        std::filesystem::create_directories(out / "icons");
        writeFile(out / "cards.bmp", cardgen::bmpBytes(cardgen::cardSheet()));
        writeFile(out / "icon32.ico", cardgen::icoBytes(cardgen::iconGrid(32)));
        for (int size : {16, 32, 48, 64, 128, 256})
            writePng(out / "icons" / ("nelvo-" + std::to_string(size) + ".png"), cardgen::iconImage(size));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cardgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
