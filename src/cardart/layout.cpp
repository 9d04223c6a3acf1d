#include "layout.h"

#include <QPainterPath>
#include <QRectF>

#include <algorithm>

namespace cardgen {

namespace {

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


}  // namespace

void setDrawingBox(Grid& card) {
    card.setSymmetryBox(kCardRight + 1, kCardBottom + 1,
                        drawingDevice(kCardRight + 1, kCellWidth, kSheetColumns, card.scale()),
                        drawingDevice(kCardBottom + 1, kCellHeight, kSheetRows, card.scale()));
}

Grid blankCard(double scale) {
    Grid card(kCellWidth, kCellHeight, White, scale);
    setDrawingBox(card);
    drawBlank(card);
    return card;
}

std::uint8_t inkFor(Suit suit, Deck deck) {
    if (!deck.fourColours) return isRed(suit) ? Red : Black;
    switch (suit) {
    case Suit::Clubs: return Green;
    case Suit::Diamonds: return Blue;
    case Suit::Hearts: return Red;
    case Suit::Spades: return Black;
    }
    return Black;
}

void drawBothWays(Grid& card, const Grid& part, int x, int y) {
    card.draw(part, x, y);
    card.draw(part, kCardRight - x - part.width() + 1, kCardBottom - y - part.height() + 1, true);
}

}  // namespace cardgen
