/*
 * Rasterises pictures of palette indices and parses the compact outline text that feeds them.
 * outline() and stroked() give paths in logical units, fill() tests device pixel centres against
 * those paths, and draw() copies one grid onto another. After construction, pixels change only
 * through setDevice(), which clips. fillRect() and draw() position their boxes by the symmetry
 * box, so it must be set before they are called; fill() and mirrorLeftHalf() ignore it.
 */
#include "raster.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace cardgen {

Grid::Grid(int width, int height, std::uint8_t fill, double scale)
    : width_(width),
      height_(height),
      scale_(scale),
      deviceWidth_(device(width)),
      deviceHeight_(device(height)),
      pixels_(static_cast<std::size_t>(deviceWidth_) * deviceHeight_, fill) {}

// Using floor keeps one rule below zero too: -1 at scale 1.5 becomes floor(-1.0) = -1, where
// std::round would give -2.
int toDevice(double logical, double scale) { return static_cast<int>(std::floor(logical * scale + 0.5)); }

int Grid::device(double logical) const { return toDevice(logical, scale_); }

std::uint8_t Grid::at(int x, int y) const {
    // Unlike setDevice(), this does not check its range: x and y must be device coordinates inside
    // the grid.
    return pixels_[static_cast<std::size_t>(y) * deviceWidth_ + x];
}

void Grid::setDevice(int x, int y, std::uint8_t colour) {
    if (x < 0 || y < 0 || x >= deviceWidth_ || y >= deviceHeight_) return;
    pixels_[static_cast<std::size_t>(y) * deviceWidth_ + x] = colour;
}

void Grid::setSymmetryBox(int width, int height) { setSymmetryBox(width, height, device(width), device(height)); }

void Grid::setSymmetryBox(int width, int height, int deviceWidth, int deviceHeight) {
    symmetryWidth_ = width;
    symmetryHeight_ = height;
    symmetryDeviceWidth_ = deviceWidth;
    symmetryDeviceHeight_ = deviceHeight;
}

int Grid::place(int at, int size, int span, int spanDevice, bool turned) const {
    // A span of 0 turns symmetry off for this axis, and the box simply starts at its rounded
    // coordinate.
    if (span == 0) return device(at);
    const int before = at, after = span - at - size;
    if (before < after) return device(at);
    // A centred box that cannot sit exactly in the middle sits half a pixel before it, and its
    // turned twin half a pixel after, so that the two still mirror each other.
    if (before == after) return (spanDevice - device(size) + (turned ? 1 : 0)) / 2;
    // Past the middle, the box is measured back from the far edge. With span 71 at scale 1.5 (107
    // device pixels), a box of 11 at 17 starts at 26; its twin at 43 starts at 107 - 26 - 17 = 64
    // and also leaves 26 free, where rounding 43 directly would give 65 and leave 25.
    return spanDevice - device(after) - device(size);
}

void Grid::range(int first, int last, int span, int spanDevice, int& begin, int& end) const {
    if (span != 0 && first == span - 1 - last) {
        // Centred: both edges mirror each other.
        begin = device(first);
        // The width follows from the two margins, not from rounding the size. For 2..68 in a span
        // of 71 at scale 1.25 (89 device pixels), this gives 3 to 86; adding the rounded size 84
        // would end at 87 and leave unequal margins.
        end = spanDevice - begin;
        return;
    }
    // The turned flag matters only to centred boxes, which were handled above, so false is right
    // for either side.
    begin = place(first, last - first + 1, span, spanDevice, false);
    end = begin + device(last - first + 1);
}

void Grid::set(int x, int y, std::uint8_t colour) { fillRect(x, y, x, y, colour); }

void Grid::fillRect(int x0, int y0, int x1, int y1, std::uint8_t colour) {
    if (x1 < x0 || y1 < y0) return;
    int left, right, top, bottom;
    range(x0, x1, symmetryWidth_, symmetryDeviceWidth_, left, right);
    range(y0, y1, symmetryHeight_, symmetryDeviceHeight_, top, bottom);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) setDevice(x, y, colour);
}

void Grid::fill(const Shape& shape, std::uint8_t colour) {
    QRectF box;
    // A curve stays within the rectangle around its control points, so this box may be too large
    // but cannot cut off part of the shape.
    for (const QPainterPath& path : shape) box |= path.controlPointRect();
    const int x0 = std::max(0, static_cast<int>(std::floor(box.left() * scale_)));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.top() * scale_)));
    const int x1 = std::min(deviceWidth_ - 1, static_cast<int>(std::ceil(box.right() * scale_)));
    const int y1 = std::min(deviceHeight_ - 1, static_cast<int>(std::ceil(box.bottom() * scale_)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const QPointF centre((x + 0.5) / scale_, (y + 0.5) / scale_);
            for (const QPainterPath& path : shape) {
                if (path.contains(centre)) {
                    setDevice(x, y, colour);
                    // One containing path is enough, which makes the shape a union: overlapping
                    // paths do not cancel out.
                    break;
                }
            }
        }
    }
}

void Grid::fill(const QPainterPath& path, std::uint8_t colour) { fill(Shape{path}, colour); }

void Grid::draw(const Grid& src, int x, int y, bool turned) {
    const int left = place(x, src.width(), symmetryWidth_, symmetryDeviceWidth_, turned);
    const int top = place(y, src.height(), symmetryHeight_, symmetryDeviceHeight_, turned);
    for (int sy = 0; sy < src.deviceHeight(); ++sy) {
        for (int sx = 0; sx < src.deviceWidth(); ++sx) {
            const std::uint8_t colour = src.at(sx, sy);
            // Clear pixels leave what is already there, while White ones paint over it.
            if (colour == kClear) continue;
            const int dx = turned ? src.deviceWidth() - 1 - sx : sx;
            const int dy = turned ? src.deviceHeight() - 1 - sy : sy;
            setDevice(left + dx, top + dy, colour);
        }
    }
}

// In an odd width the middle column is left alone: with 41 columns, 0 to 19 are copied to 40 to
// 21. Clear pixels are copied too, so anything painted earlier on the right is lost.
void Grid::mirrorLeftHalf() {
    for (int y = 0; y < deviceHeight_; ++y)
        for (int x = 0; x < deviceWidth_ / 2; ++x) setDevice(deviceWidth_ - 1 - x, y, at(x, y));
}

namespace {

class OutlineReader {
public:
    explicit OutlineReader(std::string_view text) : text_(text) {}

    bool atCommand() {
        skipSpace();
        return pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]));
    }
    bool atEnd() {
        skipSpace();
        return pos_ >= text_.size();
    }
    // Neither skips separators nor checks for the end, so call it only after atCommand() has
    // returned true.
    char command() { return text_[pos_++]; }
    double number() {
        skipSpace();
        double value = 0;
        const char* first = text_.data() + pos_;
        const auto [end, error] = std::from_chars(first, text_.data() + text_.size(), value);
        // from_chars does not skip leading blanks, hence the skipSpace() above, and it ignores the
        // locale, so the decimal separator is always a point.
        if (error != std::errc{}) throw std::runtime_error("bad outline: " + std::string(text_));
        pos_ += static_cast<std::size_t>(end - first);
        return value;
    }
    QPointF point() {
        const double x = number();
        return {x, number()};
    }

private:
    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == ',')) ++pos_;
    }
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

QPainterPath outline(std::string_view text) {
    QPainterPath path;
    // With winding fill, overlapping figures that run the same way merge instead of leaving a
    // hole.
    path.setFillRule(Qt::WindingFill);
    OutlineReader in(text);
    while (!in.atEnd()) {
        if (!in.atCommand()) throw std::runtime_error("bad outline: " + std::string(text));
        const char op = in.command();
        switch (op) {
        case 'M': path.moveTo(in.point()); break;
        case 'L':
            // Only L accepts repeated operands; after the other commands a further number fails
            // the atCommand() check and throws.
            do path.lineTo(in.point());
            while (!in.atEnd() && !in.atCommand());
            break;
        case 'Q': {
            // Operands are read into locals first because C++ does not fix the order in which
            // function arguments are evaluated; only the last read may sit inside the call.
            const QPointF c = in.point();
            path.quadTo(c, in.point());
            break;
        }
        case 'C': {
            const QPointF c1 = in.point();
            const QPointF c2 = in.point();
            path.cubicTo(c1, c2, in.point());
            break;
        }
        case 'Z': path.closeSubpath(); break;
        case 'O': {
            const QPointF c = in.point();
            const double rx = in.number();
            path.addEllipse(c, rx, in.number());
            break;
        }
        case 'R': {
            const QPointF at = in.point();
            const double w = in.number();
            path.addRect(at.x(), at.y(), w, in.number());
            break;
        }
        default: throw std::runtime_error("bad outline: " + std::string(text));
        }
    }
    return path;
}

QPainterPath stroked(const QPainterPath& path, double width, Qt::PenCapStyle cap) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(3);
    QPainterPath result = stroker.createStroke(path);
    // Strokes can cross, as in some rank glyphs, and an odd-even rule could leave gaps at the
    // crossings.
    result.setFillRule(Qt::WindingFill);
    return result;
}

}  // namespace cardgen
