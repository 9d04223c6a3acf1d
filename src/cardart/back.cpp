// The card back and the plain patch of table green beside it in the sheet.
#include "cards.h"
#include "layout.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cmath>

namespace cardgen {

namespace {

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

Grid cardBack(double scale) {
    Grid card = blankCard(scale);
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

}  // namespace cardgen
