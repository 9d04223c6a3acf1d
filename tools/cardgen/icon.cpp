#include "icon.h"

#include "palette.h"
#include "shapes.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cardgen {

namespace {

struct Layer {
    Shape shape;
    std::uint8_t colour;
};

// Lays the icon out for a square of `size` pixels.  Positions are designed on
// a 32-pixel square and snapped to whole pixels at each size so edges stay
// sharp; outlines grow slowly with the size.
std::vector<Layer> iconLayers(int size) {
    const double s = size / 32.0;
    const auto at = [s](double u) { return std::round(u * s); };
    const double line = std::max(1.0, std::round(size / 40.0));
    const auto rect = [](double x0, double y0, double x1, double y1) {
        QPainterPath path;
        path.addRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
        return path;
    };

    std::vector<Layer> layers;
    QPainterPath tile;
    const double radius = 5 * s;
    tile.addRoundedRect(QRectF(0, 0, size, size), radius, radius);
    layers.push_back({{tile}, Teal});

    // the card lying face down
    const double bx0 = at(3), by0 = at(3), bx1 = at(18), by1 = at(24);
    layers.push_back({{rect(bx0, by0, bx1, by1)}, Navy});
    layers.push_back({{rect(bx0 + line, by0 + line, bx1 - line, by1 - line)}, White});
    const double inset = line + std::max(1.0, std::round(s * 1.5));
    const double fx0 = bx0 + inset, fy0 = by0 + inset, fx1 = bx1 - inset, fy1 = by1 - inset;
    layers.push_back({{rect(fx0, fy0, fx1, fy1)}, Blue});
    QPainterPath diamond;
    const double cx = (fx0 + fx1) / 2, cy = (fy0 + fy1) / 2;
    const double dy = (fy1 - fy0) / 2 - line, dx = dy / 2;  // steep enough to step evenly
    diamond.moveTo(cx, cy - dy);
    diamond.lineTo(cx + dx, cy);
    diamond.lineTo(cx, cy + dy);
    diamond.lineTo(cx - dx, cy);
    diamond.closeSubpath();
    layers.push_back({{diamond}, LightBlue});

    // the card in front, showing a spade
    const double x0 = at(11), y0 = at(8), x1 = at(29), y1 = at(30);
    layers.push_back({{rect(x0, y0, x1, y1)}, Black});
    layers.push_back({{rect(x0 + line, y0 + line, x1 - line, y1 - line)}, White});
    int pw = static_cast<int>(std::round(11 * s));
    if (pw % 2 == 0) ++pw;
    const int ph = static_cast<int>(std::round(13 * s));
    const double px = std::round((x0 + x1 - pw) / 2);
    const double py = std::round((y0 + y1 - ph) / 2);
    Shape spade;
    for (const QPainterPath& path : pipShape(Suit::Spades, pw, ph)) spade.push_back(path.translated(px, py));
    layers.push_back({spade, Black});
    return layers;
}

}  // namespace

Grid iconGrid(int size) {
    Grid grid(size, size);
    for (const Layer& layer : iconLayers(size)) grid.fill(layer.shape, layer.colour);
    return grid;
}

QImage iconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Layer& layer : iconLayers(size)) {
        const Rgb c = kPalette[layer.colour];
        // Filled as one outline: overlapping pieces filled one by one would
        // leave faint seams where their smoothed edges meet.
        QPainterPath merged;
        for (const QPainterPath& path : layer.shape) merged = merged.united(path);
        painter.fillPath(merged, QColor(c.r, c.g, c.b));
    }
    painter.end();
    return image;
}

}  // namespace cardgen
