#include "cards.h"

#include "courts.h"
#include "layout.h"
#include "palette.h"

#include <array>
#include <future>
#include <utility>
#include <vector>

namespace cardgen {

namespace {

// Rank glyph over a small suit symbol, centred on column 6.
Grid cornerIndex(Suit suit, int rank, std::uint8_t ink, double scale) {
    constexpr int width = 11;
    const Grid glyph = rankGlyph(rank, ink, scale);
    const Grid symbol = pip(suit, 7, 8, ink, scale);
    Grid index(width, kGlyphHeight + 3 + symbol.height(), kClear, scale);
    index.setSymmetryBox(width, 0);
    index.draw(glyph, (width - glyph.width()) / 2, 0);
    index.draw(symbol, (width - symbol.width()) / 2, kGlyphHeight + 3);
    return index;
}

// A large rank glyph with a large suit symbol beside it, as high as the glyph less a row above
// and below: together they fill the strip of a card that the next card in a column leaves
// showing, at the closest spacing a column closes up to.
Grid largeCornerIndex(Suit suit, int rank, std::uint8_t ink, double scale) {
    constexpr int gap = 2, symbolW = 15, symbolH = kLargeGlyphHeight - 3;
    const Grid glyph = rankGlyph(rank, ink, scale, kLargeGlyphHeight);
    Grid index(glyph.width() + gap + symbolW, kLargeGlyphHeight, kClear, scale);
    index.draw(glyph, 0, 0);
    index.draw(pip(suit, symbolW, symbolH, ink, scale), glyph.width() + gap, 1);
    return index;
}

// Where the pips of the two to ten go: the pip's size, the centre row of the top row of pips and
// that of the second of four rows; the rest mirror them about the middle row.
struct PipLayout {
    int w;
    int h;
    int top;
    int upper;
};
constexpr PipLayout kPips{11, 13, 18, 37};
// Between large corner indices the pips are smaller and closer.
constexpr PipLayout kCompactPips{9, 11, 29, 41};

constexpr int kLeft = kMidX - 13;
constexpr int kRight = kMidX + 13;

// Centres of the pips of the two to ten; pips below the middle are upside down.
std::vector<std::pair<int, int>> pipCentres(int rank, const PipLayout& layout) {
    const int top = layout.top;
    const int bottom = kCardBottom - top;
    const int upper = layout.upper;          // second of four rows
    const int lower = kCardBottom - upper;   // third of four rows
    const int high = (top + kMidY + 1) / 2;  // between the top and middle rows
    const int low = kCardBottom - high;
    const std::vector<std::pair<int, int>> sixes = {{kLeft, top},   {kRight, top},   {kLeft, kMidY},
                                                     {kRight, kMidY}, {kLeft, bottom}, {kRight, bottom}};
    const std::vector<std::pair<int, int>> eights = {{kLeft, top},   {kRight, top},   {kLeft, upper},  {kRight, upper},
                                                      {kLeft, lower}, {kRight, lower}, {kLeft, bottom}, {kRight, bottom}};
    std::vector<std::pair<int, int>> out;
    switch (rank) {
    case 2: out = {{kMidX, top}, {kMidX, bottom}}; break;
    case 3: out = {{kMidX, top}, {kMidX, kMidY}, {kMidX, bottom}}; break;
    case 4: out = {{kLeft, top}, {kRight, top}, {kLeft, bottom}, {kRight, bottom}}; break;
    case 5: out = {{kLeft, top}, {kRight, top}, {kMidX, kMidY}, {kLeft, bottom}, {kRight, bottom}}; break;
    case 6: out = sixes; break;
    case 7:
        out = sixes;
        out.emplace_back(kMidX, high);
        break;
    case 8:
        out = sixes;
        out.emplace_back(kMidX, high);
        out.emplace_back(kMidX, low);
        break;
    case 9:
        out = eights;
        out.emplace_back(kMidX, kMidY);
        break;
    case 10:
        out = eights;
        out.emplace_back(kMidX, (top + upper + 1) / 2);
        out.emplace_back(kMidX, kCardBottom - (top + upper + 1) / 2);
        break;
    default: break;
    }
    return out;
}

void drawPips(Grid& card, Suit suit, int rank, std::uint8_t ink, const PipLayout& layout) {
    const Grid symbol = pip(suit, layout.w, layout.h, ink, card.scale());
    for (const auto& [cx, cy] : pipCentres(rank, layout))
        card.draw(symbol, cx - layout.w / 2, cy - layout.h / 2, cy > kMidY);
}

// One large symbol; the ace of spades gets a bigger one with a white inlay.
void drawAce(Grid& card, Suit suit, std::uint8_t ink) {
    const bool spade = suit == Suit::Spades;
    const int w = spade ? 35 : 27;
    const int h = spade ? 39 : 31;
    card.draw(pip(suit, w, h, ink, card.scale()), kMidX - w / 2, kMidY - h / 2);
    if (!spade) return;
    // The inlay is the spade's body without its foot: a white line, then the ink.
    const auto body = [&card](int bw, int bh, std::uint8_t colour) {
        Shape shape = pipShape(Suit::Spades, bw, bh);
        shape.pop_back();
        Grid grid(bw, bh, kClear, card.scale());
        grid.fill(shape, colour);
        grid.mirrorLeftHalf();
        return grid;
    };
    card.draw(body(23, 26, White), kMidX - 11, kMidY - 13);
    card.draw(body(19, 22, ink), kMidX - 9, kMidY - 11);
}

// A face drawn on a blank card.
Grid drawFace(Grid card, Suit suit, int rank, Deck deck) {
    const std::uint8_t ink = inkFor(suit, deck);
    const double scale = card.scale();
    if (deck.largeIndex) drawBothWays(card, largeCornerIndex(suit, rank, ink, scale), 3, 3);
    else drawBothWays(card, cornerIndex(suit, rank, ink, scale), 1, 3);
    if (rank == 1)
        drawAce(card, suit, ink);
    else if (rank <= 10)
        drawPips(card, suit, rank, ink, deck.largeIndex ? kCompactPips : kPips);
    else
        drawCourt(card, suit, rank, deck);
    return card;
}

}  // namespace

Grid cardFace(Suit suit, int rank, double scale, Deck deck) { return drawFace(blankCard(scale), suit, rank, deck); }

Sheet cardSheet(double scale, Deck deck) {
    Sheet sheet(kCellWidth * kSheetColumns, kCellHeight * kSheetRows, scale);
    constexpr std::array suits{Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};
    // The faces drawn on threads of their own, on copies of one blank card, each put into its
    // cell as soon as it is drawn: at a large zoom the sheet is drawn while the player waits for
    // the window to settle.
    const Grid blank = blankCard(scale);
    const auto cell = [&sheet](const Grid& drawing, int column, int row) {
        sheet.put(drawing, column * kCellWidth, row * kCellHeight, kCellWidth, kCellHeight);
    };
    std::vector<std::future<void>> parts;
    for (int row = 0; row < 4; ++row)
        for (const int first : {1, 8})
            parts.push_back(std::async(std::launch::async, [&, suit = suits[static_cast<std::size_t>(row)], row, first] {
                for (int rank = first; rank < first + 7 && rank <= 13; ++rank)
                    cell(drawFace(blank, suit, rank, deck), rank - 1, row);
            }));
    cell(cardBack(scale), 0, 4);
    cell(tableCell(scale), 1, 4);
    for (std::future<void>& part : parts) part.get();
    return sheet;
}

}  // namespace cardgen
