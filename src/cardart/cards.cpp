#include "cards.h"

#include "palette.h"

#include <QPainterPath>
#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <utility>
#include <vector>

namespace cardgen {

namespace {

constexpr int kCardRight = kCellWidth - 2;    // last column of the drawing
constexpr int kCardBottom = kCellHeight - 2;  // last row of the drawing
constexpr int kMidX = kCardRight / 2;         // the column and row the pips
constexpr int kMidY = kCardBottom / 2;        // are laid out around

// The card outline: a one-pixel border with rounded corners. At the design size the corner pixels
// are cut; at other scales the border is a smooth rounded rectangle round the drawing, made the
// same both ways up.
void drawBlank(Grid& card) {
    if (card.smooth()) {
        const double w = card.symmetryDeviceWidth() / card.scale(), h = card.symmetryDeviceHeight() / card.scale();
        QPainterPath border;
        border.setFillRule(Qt::OddEvenFill);
        border.addRoundedRect(QRectF(0, 0, w, h), 2.6, 2.6);
        border.addRoundedRect(QRectF(1, 1, w - 2, h - 2), 1.8, 1.8);
        card.fill(border, Black);
        card.mirrorLeftHalf();
        card.turnUpperHalf();
        return;
    }
    card.fillRect(2, 0, kCardRight - 2, 0, Black);
    card.fillRect(2, kCardBottom, kCardRight - 2, kCardBottom, Black);
    card.fillRect(0, 2, 0, kCardBottom - 2, Black);
    card.fillRect(kCardRight, 2, kCardRight, kCardBottom - 2, Black);
    card.set(1, 1, Black);
    card.set(kCardRight - 1, 1, Black);
    card.set(1, kCardBottom - 1, Black);
    card.set(kCardRight - 1, kCardBottom - 1, Black);
}

// The drawing's length in device pixels: the scale's rounding of its logical length, but at
// least one device pixel short of the sheet's narrowest cell, where a cell runs between the
// rounded images of its logical edges. Cells are laid at rounded positions, so at some scales one
// is a device pixel shorter than another; cut that way, every cell still ends in white.
int drawingDevice(int drawing, int cell, int cells, double scale) {
    int narrowest = toDevice(cell, scale);
    for (int k = 0; k < cells; ++k)
        narrowest = std::min(narrowest, toDevice((k + 1) * cell, scale) - toDevice(k * cell, scale));
    return std::min(toDevice(drawing, scale), narrowest - 1);
}

// Symmetric layouts on a card are symmetric within the drawing.
void setDrawingBox(Grid& card) {
    card.setSymmetryBox(kCardRight + 1, kCardBottom + 1,
                        drawingDevice(kCardRight + 1, kCellWidth, kSheetColumns, card.scale()),
                        drawingDevice(kCardBottom + 1, kCellHeight, kSheetRows, card.scale()));
}

std::uint8_t inkFor(Suit suit) { return isRed(suit) ? Red : Black; }

// Places a grid so that its top-left corner lands at (x, y); the rotated copy
// goes to the point symmetric about the card's centre.
void drawBothWays(Grid& card, const Grid& part, int x, int y) {
    card.draw(part, x, y);
    card.draw(part, kCardRight - x - part.width() + 1, kCardBottom - y - part.height() + 1, true);
}

// Rank glyph over a small suit symbol, centred on column 6.
Grid cornerIndex(Suit suit, int rank, double scale) {
    constexpr int width = 11;
    const std::uint8_t ink = inkFor(suit);
    const Grid glyph = rankGlyph(rank, ink, scale);
    const Grid symbol = pip(suit, 7, 8, ink, scale);
    Grid index(width, kGlyphHeight + 3 + symbol.height(), kClear, scale);
    index.setSymmetryBox(width, 0);
    index.draw(glyph, (width - glyph.width()) / 2, 0);
    index.draw(symbol, (width - symbol.width()) / 2, kGlyphHeight + 3);
    return index;
}

constexpr int kPipW = 11;
constexpr int kPipH = 13;
constexpr int kLeft = kMidX - 13;
constexpr int kRight = kMidX + 13;
constexpr int kTop = 18;
constexpr int kBottom = kCardBottom - kTop;

// Centres of the pips of the two to ten; pips below the middle are upside down.
std::vector<std::pair<int, int>> pipCentres(int rank) {
    const int upper = 37;                    // second of four rows
    const int lower = kCardBottom - upper;   // third of four rows
    const int high = (kTop + kMidY + 1) / 2;  // between the top and middle rows
    const int low = kCardBottom - high;
    const std::vector<std::pair<int, int>> sixes = {{kLeft, kTop},    {kRight, kTop},
                                                     {kLeft, kMidY},   {kRight, kMidY},
                                                     {kLeft, kBottom}, {kRight, kBottom}};
    const std::vector<std::pair<int, int>> eights = {
        {kLeft, kTop},   {kRight, kTop},   {kLeft, upper},   {kRight, upper},
        {kLeft, lower},  {kRight, lower},  {kLeft, kBottom}, {kRight, kBottom}};
    std::vector<std::pair<int, int>> out;
    switch (rank) {
    case 2: out = {{kMidX, kTop}, {kMidX, kBottom}}; break;
    case 3: out = {{kMidX, kTop}, {kMidX, kMidY}, {kMidX, kBottom}}; break;
    case 4: out = {{kLeft, kTop}, {kRight, kTop}, {kLeft, kBottom}, {kRight, kBottom}}; break;
    case 5:
        out = {{kLeft, kTop}, {kRight, kTop}, {kMidX, kMidY}, {kLeft, kBottom}, {kRight, kBottom}};
        break;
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
        out.emplace_back(kMidX, (kTop + upper + 1) / 2);
        out.emplace_back(kMidX, kCardBottom - (kTop + upper + 1) / 2);
        break;
    default: break;
    }
    return out;
}

void drawPips(Grid& card, Suit suit, int rank) {
    const Grid symbol = pip(suit, kPipW, kPipH, inkFor(suit), card.scale());
    for (const auto& [cx, cy] : pipCentres(rank))
        card.draw(symbol, cx - kPipW / 2, cy - kPipH / 2, cy > kMidY);
}

// One large symbol; the ace of spades gets a bigger one with a white inlay.
void drawAce(Grid& card, Suit suit) {
    const bool spade = suit == Suit::Spades;
    const int w = spade ? 35 : 27;
    const int h = spade ? 39 : 31;
    card.draw(pip(suit, w, h, inkFor(suit), card.scale()), kMidX - w / 2, kMidY - h / 2);
    if (!spade) return;
    // The inlay is the spade's body without its foot: a white line, then black.
    const auto body = [&card](int bw, int bh, std::uint8_t colour) {
        Shape shape = pipShape(Suit::Spades, bw, bh);
        shape.pop_back();
        Grid grid(bw, bh, kClear, card.scale());
        grid.fill(shape, colour);
        grid.mirrorLeftHalf();
        return grid;
    };
    card.draw(body(23, 26, White), kMidX - 11, kMidY - 13);
    card.draw(body(19, 22, Black), kMidX - 9, kMidY - 11);
}

// ---- Court cards -------------------------------------------------------

// The frame the figure stands in, in card pixels (inclusive).
constexpr int kFrameLeft = 14;
constexpr int kFrameRight = kCardRight - kFrameLeft;
constexpr int kFrameTop = 10;
constexpr int kFrameBottom = kCardBottom - kFrameTop;
// One half of the figure fills the upper part of the frame down to the middle
// row; the lower part is the same drawing turned round.
constexpr int kHalfW = kFrameRight - kFrameLeft - 1;
constexpr int kHalfH = kMidY - kFrameTop - 1;

struct CourtColours {
    std::uint8_t robe;   // the suit colour
    std::uint8_t trim;   // sleeves and the front of the robe
    std::uint8_t jewel;
    std::uint8_t mouth;
    std::uint8_t flower;
};

CourtColours courtColours(Suit suit) {
    if (isRed(suit)) return {Red, Blue, Blue, Red, Red};
    return {Black, Blue, Blue, DarkGrey, Gold};
}

void fill(Grid& g, std::string_view text, std::uint8_t colour) { g.fill(outline(text), colour); }
void line(Grid& g, std::string_view text, double width, std::uint8_t colour) {
    g.fill(stroked(outline(text), width), colour);
}

// The figures are drawn in a half 41 pixels wide whose axis of symmetry runs
// through column 20; the head sits at the top and the body is cut at the
// bottom edge, where the turned copy of the half joins on.

void drawBody(Grid& g, const CourtColours& c, std::uint8_t sleeves) {
    // shoulders and sleeves, edged in gold where the arms hang
    fill(g, "M3 36 L3 28 Q3 22 10 21 L31 21 Q38 22 38 28 L38 36 Z", c.robe);
    fill(g, "M3 36 L3 28 Q3 24 7 23 L9.5 25 L9.5 36 Z", sleeves);
    fill(g, "M38 36 L38 28 Q38 24 34 23 L31.5 25 L31.5 36 Z", sleeves);
    g.fillRect(10, 25, 10, 35, Gold);
    g.fillRect(30, 25, 30, 35, Gold);
    // the front of the robe with a row of buttons
    fill(g, "M17 23 L24 23 L25 36 L16 36 Z", c.trim);
    for (int y : {28, 31, 34}) g.set(20, y, Gold);
    // collar and neck
    fill(g, "M13 20 L28 20 L20.5 28 Z", Gold);
    fill(g, "M17 20 L24 20 L20.5 24 Z", Skin);
}

void drawFace(Grid& g, const CourtColours& c) {
    fill(g, "O20.5 14 4.5 6", Skin);
    g.set(18, 13, Black);
    g.set(22, 13, Black);
    g.set(20, 15, Brown);
    g.fillRect(19, 17, 21, 17, c.mouth);
}

void drawHand(Grid& g, int x, int y) { g.fillRect(x, y, x + 2, y + 2, Skin); }

// Each figure is drawn symmetric first (the left half mirrored onto the right
// so both sides match pixel for pixel), then what it holds is added on one
// side.

void drawKing(Grid& g, const CourtColours& c) {
    drawBody(g, c, c.robe);
    // ermine band across the chest
    g.fillRect(11, 29, 29, 31, White);
    for (int x : {13, 17}) g.set(x, 30, Black);
    fill(g, "O20.5 13 5.5 6.5", Brown);  // hair
    drawFace(g, c);
    // beard and moustache
    fill(g, "M15 14 L15 18 Q20.5 29 26 18 L26 14 Q24 18 20.5 18 Q17 18 15 14 Z", Brown);
    g.fillRect(19, 17, 21, 17, c.mouth);
    // crown
    fill(g, "M14 9 L14 2 L17 5.5 L20.5 1 L24 5.5 L27 2 L27 9 Z", Gold);
    g.fillRect(14, 7, 26, 7, Brown);
    g.set(16, 5, c.jewel);
    g.mirrorLeftHalf();
    g.set(20, 30, c.jewel);
    g.set(20, 4, c.jewel);
    // sceptre held before the chest
    g.fillRect(33, 3, 33, 33, Brown);
    fill(g, "O33.5 3 2 2", Gold);
    g.set(33, 3, c.jewel);
    drawHand(g, 32, 28);
}

void drawQueen(Grid& g, const CourtColours& c) {
    // veil falling behind the head to the shoulders
    fill(g, "M11 23 L12.5 10 Q20.5 0 28.5 10 L30 23 Z", Purple);
    drawBody(g, c, Purple);
    // hair framing the face
    fill(g, "M14.5 9 Q14 17 16 21 L17.5 21 L17.5 11 L23.5 11 L23.5 21 L25 21 Q27 17 26.5 9 Z", Brown);
    drawFace(g, c);
    // tiara
    fill(g, "M15 9 L15.5 5.5 L25.5 5.5 L26 9 Q20.5 7.5 15 9 Z", Gold);
    fill(g, "O20.5 4 1.5 2", Gold);
    g.mirrorLeftHalf();
    g.set(20, 4, c.jewel);
    // a flower held up before her
    line(g, "M31 9 L31 30", 1.0, Green);
    fill(g, "O31.5 7 3 3", c.flower);
    fill(g, "O31.5 7 1.2 1.2", Gold);
    drawHand(g, 30, 27);
}

void drawJack(Grid& g, const CourtColours& c) {
    drawBody(g, c, c.trim);
    fill(g, "M15 9 L15 19 L17 19 L17 12 L24 12 L24 19 L26 19 L26 9 Z", Brown);  // hair
    drawFace(g, c);
    // cap
    fill(g, "M13.5 10 Q14 3 20.5 3 Q27 3 27.5 10 Z", c.trim);
    g.fillRect(13, 9, 27, 10, c.robe);
    g.mirrorLeftHalf();
    line(g, "M25 5 Q29 3 31 0", 1.2, Gold);  // feather
    // halberd
    g.fillRect(34, 4, 34, 33, Brown);
    fill(g, "M35 3 L39 5 L39 10 L35 8 Z", Silver);
    fill(g, "M33.5 2 L35.5 2 L34.5 -1 Z", Silver);
    drawHand(g, 33, 27);
}

void drawCourt(Grid& card, Suit suit, int rank) {
    const std::uint8_t ink = inkFor(suit);
    const CourtColours colours = courtColours(suit);
    Grid half(kHalfW, kHalfH, kClear, card.scale());
    switch (rank) {
    case 11: drawJack(half, colours); break;
    case 12: drawQueen(half, colours); break;
    default: drawKing(half, colours); break;
    }
    half.draw(pip(suit, 7, 8, ink, card.scale()), 2, 2);
    // One row below the frame, so the headdress does not touch it; the last
    // row of each half disappears under the dividing line.
    drawBothWays(card, half, kFrameLeft + 1, kFrameTop + 2);
    // frame and the line dividing the two halves
    card.fillRect(kFrameLeft, kFrameTop, kFrameRight, kFrameTop, ink);
    card.fillRect(kFrameLeft, kFrameBottom, kFrameRight, kFrameBottom, ink);
    card.fillRect(kFrameLeft, kFrameTop, kFrameLeft, kFrameBottom, ink);
    card.fillRect(kFrameRight, kFrameTop, kFrameRight, kFrameBottom, ink);
    card.fillRect(kFrameLeft, kMidY, kFrameRight, kMidY, Gold);
}

// The back's lattice as shapes in the grid's coordinates, where pixel k spans k to k + 1: bands
// one pixel wide every eight pixels each way, and a dot in the middle of each diamond they
// enclose; the same places as at the design size, where the back is painted pixel by pixel.
Shape latticeLines() {
    constexpr double w = kCellWidth, h = kCellHeight;
    constexpr double u0 = kMidX + kMidY + 1, v0 = kMidX - kMidY;  // x + y and x - y of a band's edge
    // Each band from the left edge of the card to its right, those that cross the card only.
    const auto band = [](QPointF from, QPointF to, double dy) {
        QPainterPath path;
        path.moveTo(from);
        path.lineTo(to);
        path.lineTo(to + QPointF(0, dy));
        path.lineTo(from + QPointF(0, dy));
        path.closeSubpath();
        return path;
    };
    Shape bands;
    for (double a = u0 - 8 * std::ceil(u0 / 8); a < w + h; a += 8) bands.push_back(band({0, a}, {w, a - w}, 1));
    for (double b = v0 - 8 * std::ceil((v0 + h) / 8); b < w; b += 8) bands.push_back(band({0, -b - 1}, {w, w - b - 1}, 1));
    return bands;
}

Shape latticeDots() {
    constexpr double u0 = kMidX + kMidY + 1, v0 = kMidX - kMidY;
    Shape dots;
    for (double s = u0 + 4 - 8 * std::ceil(u0 / 8); s < kCellWidth + kCellHeight; s += 8)
        for (double t = v0 + 4 - 8 * std::ceil((v0 + kCellHeight) / 8); t < kCellWidth; t += 8) {
            // The square s..s+1 by t..t+1 in x + y and x - y.
            const auto at = [](double u, double v) { return QPointF((u + v) / 2, (u - v) / 2); };
            QPainterPath dot;
            dot.moveTo(at(s, t));
            dot.lineTo(at(s + 1, t));
            dot.lineTo(at(s + 1, t + 1));
            dot.lineTo(at(s, t + 1));
            dot.closeSubpath();
            if (dot.boundingRect().intersects(QRectF(0, 0, kCellWidth, kCellHeight))) dots.push_back(dot);
        }
    return dots;
}

}  // namespace

Grid cardFace(Suit suit, int rank, double scale) {
    Grid card(kCellWidth, kCellHeight, White, scale);
    setDrawingBox(card);
    drawBlank(card);
    drawBothWays(card, cornerIndex(suit, rank, scale), 1, 3);
    if (rank == 1)
        drawAce(card, suit);
    else if (rank <= 10)
        drawPips(card, suit, rank);
    else
        drawCourt(card, suit, rank);
    return card;
}

Grid cardBack(double scale) {
    Grid card(kCellWidth, kCellHeight, White, scale);
    setDrawingBox(card);
    drawBlank(card);
    constexpr int margin = 4;
    card.fillRect(margin, margin, kCardRight - margin, kCardBottom - margin, Navy);
    // A diamond lattice centred on the card, with a dot in each diamond: lines one pixel wide
    // every eight pixels, drawn at the scale's own resolution.
    constexpr int x0 = margin + 1, y0 = margin + 1, x1 = kCardRight - margin - 1, y1 = kCardBottom - margin - 1;
    if (card.smooth()) {
        card.fillRect(x0, y0, x1, y1, Blue);
        card.fillWithin(latticeLines(), LightBlue, x0, y0, x1, y1);
        card.fillWithin(latticeDots(), White, x0, y0, x1, y1);
        return card;
    }
    card.paint(x0, y0, x1, y1, [](double x, double y) {
        const double u = std::fmod((x - kMidX) + (y - kMidY) + 800, 8);
        const double v = std::fmod((x - kMidX) - (y - kMidY) + 800, 8);
        if (u < 1 || v < 1) return LightBlue;
        if (u >= 4 && u < 5 && v >= 4 && v < 5) return White;
        return Blue;
    });
    return card;
}

Grid tableCell(double scale) {
    Grid cell(kCellWidth, kCellHeight, White, scale);
    setDrawingBox(cell);
    cell.fillRect(0, 0, kCardRight, kCardBottom, Green);
    return cell;
}

Sheet cardSheet(double scale) {
    Sheet sheet(kCellWidth * kSheetColumns, kCellHeight * kSheetRows, scale);
    constexpr std::array suits{Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};
    // The faces drawn on threads of their own, each put into its cell as soon as it is drawn: at a
    // large zoom the sheet is drawn while the player waits for the window to settle.
    const auto cell = [&sheet](const Grid& drawing, int column, int row) {
        sheet.put(drawing, column * kCellWidth, row * kCellHeight, kCellWidth, kCellHeight);
    };
    std::vector<std::future<void>> parts;
    for (int row = 0; row < 4; ++row)
        for (const int first : {1, 8})
            parts.push_back(std::async(std::launch::async, [&cell, suit = suits[static_cast<std::size_t>(row)], row, first, scale] {
                for (int rank = first; rank < first + 7 && rank <= 13; ++rank) cell(cardFace(suit, rank, scale), rank - 1, row);
            }));
    cell(cardBack(scale), 0, 4);
    cell(tableCell(scale), 1, 4);
    for (std::future<void>& part : parts) part.get();
    return sheet;
}

}  // namespace cardgen
