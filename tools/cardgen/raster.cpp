/*
 * Rasterises vector shapes into a grid of palette indices and builds the paths such shapes are
 * made of. outline() pulls commands and numbers out of a text through OutlineReader and appends
 * them to a path, and stroked() turns a path into the area its line covers. Grid::fill() tests
 * pixel centres against the paths, while draw() copies one grid onto another. Painting goes
 * through set(), which does the clipping, and later paint replaces earlier paint.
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

Grid::Grid(int width, int height, std::uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

// Unlike set(), this has no bounds check, so x and y must lie inside the grid.
std::uint8_t Grid::at(int x, int y) const {
    return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Grid::set(int x, int y, std::uint8_t colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
}

void Grid::fillRect(int x0, int y0, int x1, int y1, std::uint8_t colour) {
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) set(x, y, colour);
}

void Grid::fill(const Shape& shape, std::uint8_t colour) {
    QRectF box;
    // A curve stays within the bounds of its control points, so the box may be larger than the
    // shape but does not cut it. An empty shape paints nothing.
    for (const QPainterPath& path : shape) box |= path.controlPointRect();
    const int x0 = std::max(0, static_cast<int>(std::floor(box.left())));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.top())));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(box.right())));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(box.bottom())));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // A rectangle from x = 2 to x = 5 holds the centres 2.5, 3.5 and 4.5, so it paints
            // columns 2 to 4.
            const QPointF centre(x + 0.5, y + 0.5);
            for (const QPainterPath& path : shape) {
                if (path.contains(centre)) {
                    set(x, y, colour);
                    break;
                }
            }
        }
    }
}

void Grid::fill(const QPainterPath& path, std::uint8_t colour) { fill(Shape{path}, colour); }

void Grid::draw(const Grid& src, int x, int y, bool turned) {
    for (int sy = 0; sy < src.height(); ++sy) {
        for (int sx = 0; sx < src.width(); ++sx) {
            const std::uint8_t colour = src.at(sx, sy);
            if (colour == kClear) continue;
            // In a source 10 pixels wide, turning sends column 0 to 9 and column 9 to 0.
            const int dx = turned ? src.width() - 1 - sx : sx;
            const int dy = turned ? src.height() - 1 - sy : sy;
            set(x + dx, y + dy, colour);
        }
    }
}

// With an odd width the middle column is kept: at width 5, columns 0 and 1 go to 4 and 3, and
// column 2 stays.
void Grid::mirrorLeftHalf() {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_ / 2; ++x) set(width_ - 1 - x, y, at(x, y));
}

namespace {

// Reads an outline from left to right, treating spaces and commas alike as separators. It holds
// only a view, so the text must outlive the reader.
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
    // Does no check or skipping of its own: call it only after atCommand() has returned true,
    // which leaves pos_ on the letter.
    char command() { return text_[pos_++]; }
    double number() {
        // from_chars does not skip leading blanks, so they must go first.
        skipSpace();
        double value = 0;
        const char* first = text_.data() + pos_;
        const auto [end, error] = std::from_chars(first, text_.data() + text_.size(), value);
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
    path.setFillRule(Qt::WindingFill);
    OutlineReader in(text);
    while (!in.atEnd()) {
        if (!in.atCommand()) throw std::runtime_error("bad outline: " + std::string(text));
        const char op = in.command();
        switch (op) {
        case 'M': path.moveTo(in.point()); break;
        case 'L':
            // Further pairs continue the line until a letter or the end: L 4 0 4 4 draws two
            // segments.
            do path.lineTo(in.point());
            while (!in.atEnd() && !in.atCommand());
            break;
        case 'Q': {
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
            // Read into a local first, because the order in which call arguments are evaluated is
            // not fixed.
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
    // Where the stroke's outline overlaps itself, the winding rule keeps the overlap filled;
    // odd-even filling could leave holes.
    result.setFillRule(Qt::WindingFill);
    return result;
}

}  // namespace cardgen
