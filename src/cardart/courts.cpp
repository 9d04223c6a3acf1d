#include "courts.h"

#include "layout.h"

#include <cstdint>
#include <string_view>

namespace cardgen {

namespace {

// One half of the figure fills the upper part of its frame down to the middle row; the lower part
// is the same drawing turned round. The half is drawn in these logical pixels, at the frame's
// share of the design's size.
constexpr int kHalfW = 41;
constexpr int kHalfH = 36;

// The frame the figure stands in, in card pixels (inclusive): left and top, the rest mirrored.
struct Frame {
    int left;
    int top;
    double figure;  // the figure's size, a share of the design's
};
// Beside large corner indices the frame stands below and above them, and the figure is smaller.
constexpr Frame kFrame{14, 10, 1};
constexpr Frame kCompactFrame{19, 24, 0.625};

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

// The figure's two halves at the frame's share of the design's size, centred in the frame.
void drawHalves(Grid& card, const Grid& half, const Frame& frame) {
    if (frame.figure == 1) {
        // One row below the frame, so the headdress does not touch it; the last
        // row of each half disappears under the dividing line.
        drawBothWays(card, half, frame.left + 1, frame.top + 2);
        return;
    }
    const int inside = card.device(frame.left + 1);
    const int left = inside + (card.symmetryDeviceWidth() - 2 * inside - half.deviceWidth()) / 2;
    const int top = card.device(frame.top + 2);
    card.drawAtDevice(half, left, top);
    card.drawAtDevice(half, card.symmetryDeviceWidth() - left - half.deviceWidth(),
                      card.symmetryDeviceHeight() - top - half.deviceHeight(), true);
}

}  // namespace

void drawCourt(Grid& card, Suit suit, int rank, Deck deck) {
    const Frame& frame = deck.largeIndex ? kCompactFrame : kFrame;
    const int right = kCardRight - frame.left, bottom = kCardBottom - frame.top;
    const std::uint8_t ink = inkFor(suit, deck);
    const CourtColours colours = courtColours(suit);
    Grid half(kHalfW, kHalfH, kClear, card.scale() * frame.figure);
    switch (rank) {
    case 11: drawJack(half, colours); break;
    case 12: drawQueen(half, colours); break;
    default: drawKing(half, colours); break;
    }
    half.draw(pip(suit, 7, 8, ink, half.scale()), 2, 2);
    drawHalves(card, half, frame);
    // frame and the line dividing the two halves
    card.fillRect(frame.left, frame.top, right, frame.top, ink);
    card.fillRect(frame.left, bottom, right, bottom, ink);
    card.fillRect(frame.left, frame.top, frame.left, bottom, ink);
    card.fillRect(right, frame.top, right, bottom, ink);
    card.fillRect(frame.left, kMidY, right, kMidY, Gold);
}

}  // namespace cardgen
