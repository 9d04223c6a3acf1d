/*
 * Draws the suit symbols and rank characters, each into a grid of its own that stays clear where
 * nothing is painted. A suit symbol is a set of filled curves that scale with its box, mirrored
 * after filling so both halves match. A rank character starts as a line of text in a constant
 * table, becomes a path, is scaled to the wanted height and is widened into strokes before it is
 * filled.
 */
#include "shapes.h"

#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace cardgen {

namespace {

QPainterPath ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it) path.lineTo(*it);
    path.closeSubpath();
    return path;
}

// Two round lobes meeting at a point; drawn point-down for hearts and, turned
// over, as the body of a spade.
Shape heartBody(double w, double h) {
    const double c = w / 2;
    // Each lobe touches the top and one side of the box, and at 0.27 of the width the two reach
    // past the middle: for w = 10 they span 0 to 5.4 and 4.6 to 10.
    const double r = w * 0.27;
    const double lobeY = h * 0.27;
    QPainterPath side;
    side.setFillRule(Qt::WindingFill);
    side.moveTo(c, h);
    side.cubicTo(c - w * 0.12, h * 0.80, 0.0, h * 0.62, 0.0, lobeY);
    side.lineTo(c, lobeY);
    side.closeSubpath();
    QPainterPath other;
    other.setFillRule(Qt::WindingFill);
    other.moveTo(c, h);
    other.cubicTo(c + w * 0.12, h * 0.80, w, h * 0.62, w, lobeY);
    other.lineTo(c, lobeY);
    other.closeSubpath();
    // The two sides merely share the line x = c, so the last polygon lies across it, overlapping
    // both down to three quarters of the height.
    return {ellipse(r, lobeY, r, lobeY), ellipse(w - r, lobeY, r, lobeY), side, other,
            polygon({{r, lobeY}, {w - r, lobeY}, {c, h * 0.75}})};
}

Shape turnedOver(const Shape& shape, double h) {
    Shape result;
    QTransform flip(1, 0, 0, -1, 0, h);
    for (const QPainterPath& path : shape) result.push_back(flip.map(path));
    return result;
}

// The flared foot under a club or spade.
QPainterPath stem(double w, double h, double top) {
    const double c = w / 2;
    const double foot = w * 0.22;
    // The control point lies straight below the neck, so each side leaves it vertically and flares
    // near the bottom. With h = 10 and top = 5 it is at y = 8.5.
    const double bend = h - (h - top) * 0.3;
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.moveTo(c - w * 0.05, top);
    path.quadTo(c - w * 0.05, bend, c - foot, h);
    path.lineTo(c + foot, h);
    path.quadTo(c + w * 0.05, bend, c + w * 0.05, top);
    path.closeSubpath();
    return path;
}

}  // namespace

Shape pipShape(Suit suit, double w, double h) {
    const double c = w / 2;
    switch (suit) {
    case Suit::Diamonds: {
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        path.moveTo(c, 0);
        path.quadTo(c + w * 0.18, h * 0.30, w, h / 2);
        path.quadTo(c + w * 0.18, h * 0.70, c, h);
        path.quadTo(c - w * 0.18, h * 0.70, 0, h / 2);
        path.quadTo(c - w * 0.18, h * 0.30, c, 0);
        path.closeSubpath();
        return {path};
    }
    case Suit::Hearts: return heartBody(w, h);
    case Suit::Spades: {
        // The stem starts inside the body so that the two overlap: for h = 10 the body ends at 7.4
        // and the stem runs from 4.44 to 10.
        const double bodyH = h * 0.74;
        Shape shape = turnedOver(heartBody(w, bodyH), bodyH);
        shape.push_back(stem(w, h, bodyH * 0.6));
        return shape;
    }
    case Suit::Clubs: {
        // Three round leaves that just overlap, with a small disc closing the
        // gap where they meet.
        const double r = w * (w < 9 ? 0.25 : 0.235);  // fuller leaves when tiny
        // Puts the side leaves' centres sqrt(3.4) r, about 1.84 r, from the top leaf's centre;
        // less than 2 r makes them overlap it. For w = 8, r and dx are 2 and sideY is 2 +
        // sqrt(9.6), about 5.1. Only w enters here, so h changes just the stem.
        const double dx = c - r;
        const double sideY = r + std::sqrt(std::max(0.0, 3.4 * r * r - dx * dx));
        return {ellipse(c, r, r, r),
                ellipse(r, sideY, r, r),
                ellipse(w - r, sideY, r, r),
                ellipse(c, sideY - r * 0.4, r * 0.7, r * 0.7),
                stem(w, h, sideY - r * 0.5)};
    }
    }
    return {};
}

Grid pip(Suit suit, int w, int h, std::uint8_t colour, double scale) {
    Grid grid(w, h, kClear, scale);
    grid.fill(pipShape(suit, w, h), colour);
    // Edge pixels could round differently on the two sides, so the right half is copied from the
    // left.
    grid.mirrorLeftHalf();
    return grid;
}

namespace {

struct GlyphStrokes {
    int width;
    std::string_view strokes;
};

// Centre lines of two-pixel strokes with flat ends in a box kGlyphHeight
// pixels high.  A vertical stroke on x = 1 covers pixel columns 0 and 1, a
// horizontal one on y = 1 rows 0 and 1; corners are cut at 45 degrees so the
// bowls look round at this size.
constexpr std::array<GlyphStrokes, 13> kGlyphs{{
    {7, "M3 0 L3 2 M2 2 L2 5 M1 5 L1 10 M4 0 L4 2 M5 2 L5 5 M6 5 L6 10 M0 7 L7 7"},  // A
    {7, "M1 3 L1 2 L2 1 L5 1 L6 2 L6 4 L2 7 L1 8 M0 9 L7 9"},                          // 2
    {7, "M1 3 L1 2 L2 1 L5 1 L6 2 L6 4 L5 5 L3 5 M5 5 L6 6 L6 8 L5 9 L2 9 L1 8 L1 7"},  // 3
    {7, "M5 10 L5 0.5 L1 6 L1 7 M0 7 L7 7"},                                         // 4
    {7, "M7 1 L1 1 L1 4 L5 4 L6 5 L6 8 L5 9 L2 9 L1 8 L1 7"},                         // 5
    {7, "M6 3 L6 2 L5 1 L2 1 L1 2 L1 8 L2 9 L5 9 L6 8 L6 6 L5 5 L1 5"},               // 6
    {7, "M0 1 L6 1 L6 3 L3 8 L3 10"},                                                // 7
    {7, "M2 5 L1 4 L1 2 L2 1 L5 1 L6 2 L6 4 L5 5 L2 5 L1 6 L1 8 L2 9 L5 9 L6 8 L6 6 L5 5"},  // 8
    {7, "M1 7 L1 8 L2 9 L5 9 L6 8 L6 2 L5 1 L2 1 L1 2 L1 4 L2 5 L6 5"},               // 9
    {10, "M2 0 L2 10 M1 1 L1 2 M6 1 L8 1 L9 2 L9 8 L8 9 L6 9 L5 8 L5 2 Z"},          // 10
    {7, "M2 1 L7 1 M5 1 L5 8 L4 9 L2 9 L1 8 L1 7"},                                  // J
    {8, "M2 1 L5 1 L6 2 L6 7 L5 8 L2 8 L1 7 L1 2 Z M4 6 L7 9 L8 9"},                 // Q
    {7, "M1 0 L1 10 M6 0 L6 1 L2 5 L6 9 L6 10"},                                     // K
}};

}  // namespace

Grid rankGlyph(int rank, std::uint8_t colour, double scale, int height) {
    // at() throws std::out_of_range for a rank outside 1 to 13; 0 wraps to a huge index and is
    // caught too.
    const GlyphStrokes& glyph = kGlyphs.at(static_cast<std::size_t>(rank - 1));
    const double size = static_cast<double>(height) / kGlyphHeight;
    Grid grid(static_cast<int>(std::lround(glyph.width * size)), height, kClear, scale);
    // Scaling comes before stroking, so the pen is given in final size: a height of 20 makes size
    // 2 and the pen 4 wide. Flat caps end a stroke at its last point, where square ones would add
    // half the pen's width.
    grid.fill(stroked(QTransform::fromScale(size, size).map(outline(glyph.strokes)), 2.0 * size, Qt::FlatCap), colour);
    return grid;
}

}  // namespace cardgen
