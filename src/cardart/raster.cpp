/*
 * Turns card drawings given in logical pixels into device pixels, and finished cards into a
 * palette image. A Grid keeps premultiplied ARGB: rectangles and single pixels pass through range
 * and setDeviceRgb, shapes through QPainter or a test of pixel centres, and other grids are
 * blended on by drawAtDevice. Where a symmetry box is set, rectangles and grids are placed against
 * its nearer edge, so it has to be set before a symmetric layout is drawn. Sheet::put reduces each
 * pixel to its nearest palette index. The outline reader at the end turns short texts into the
 * paths that fill takes.
 */
#include "raster.h"

#include <QList>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPolygonF>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace cardgen {

namespace {

// Takes palette indices alone; kClear is not one, so the constructor deals with it before calling
// this.
QRgb opaque(std::uint8_t colour) {
    const Rgb c = kPalette[colour];
    return qRgb(c.r, c.g, c.b);
}

// The paths of a shape as one path whose winding fill is their union: each path turned to wind
// the same way round, so that where two overlap neither cancels the other. A shape of one path
// keeps its own fill rule.
QPainterPath unionPath(const Shape& shape) {
    if (shape.size() == 1) return shape.front();
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
    for (const QPainterPath& path : shape) {
        double area = 0;
        for (const QPolygonF& polygon : path.toSubpathPolygons())
            for (qsizetype i = 0; i < polygon.size(); ++i) {
                const QPointF& a = polygon[i];
                const QPointF& b = polygon[(i + 1) % polygon.size()];
                // The shoelace sum is twice the signed area, and its sign alone tells which way
                // the path winds.
                area += a.x() * b.y() - b.x() * a.y();
            }
        all.addPath(area < 0 ? path.toReversed() : path);
    }
    return all;
}

}  // namespace

// The device sizes are worked out from scale_, and the pixel count from them, so the members must
// be declared in that order. A 41 x 36 grid at scale 0.625 gets 26 x 23 device pixels. A kClear
// fill leaves each pixel 0, fully transparent.
Grid::Grid(int width, int height, std::uint8_t fill, double scale)
    : width_(width),
      height_(height),
      scale_(scale),
      deviceWidth_(device(width)),
      deviceHeight_(device(height)),
      pixels_(static_cast<std::size_t>(deviceWidth_) * deviceHeight_, fill == kClear ? 0 : opaque(fill)) {}

// Rounds halves up. At scale 1.5 the logical edges 0, 1 and 2 land on 0, 2 and 3, so equal logical
// steps can differ by a device pixel.
int toDevice(double logical, double scale) { return static_cast<int>(std::floor(logical * scale + 0.5)); }

int Grid::device(double logical) const { return toDevice(logical, scale_); }

std::uint8_t Grid::at(int x, int y) const {
    const QRgb p = argb(x, y);
    const int a = qAlpha(p);
    if (a == 0) return kClear;
    if (a == 255) return nearestColour({static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                                        static_cast<std::uint8_t>(qBlue(p))});
    // Premultiplied channels are scaled down by the alpha, so a half-covered red would match a
    // darker colour unless the scaling is undone first. The alpha itself is dropped from the
    // answer.
    const QRgb plain = qUnpremultiply(p);
    return nearestColour({static_cast<std::uint8_t>(qRed(plain)), static_cast<std::uint8_t>(qGreen(plain)),
                          static_cast<std::uint8_t>(qBlue(plain))});
}

// Pixels outside the grid are dropped here, which lets fillRect pass rectangles that run over the
// edge.
void Grid::setDeviceRgb(int x, int y, QRgb colour) {
    if (x < 0 || y < 0 || x >= deviceWidth_ || y >= deviceHeight_) return;
    pixels_[index(x, y)] = colour;
}

// The image wraps pixels_ without copying, so painting on it changes the grid, and it must not be
// used after those pixels are gone. Rows are packed, hence a stride of four bytes a pixel.
QImage Grid::image() {
    return QImage(reinterpret_cast<uchar*>(pixels_.data()), deviceWidth_, deviceHeight_, deviceWidth_ * 4,
                  QImage::Format_ARGB32_Premultiplied);
}

void Grid::setSymmetryBox(int width, int height) { setSymmetryBox(width, height, device(width), device(height)); }

void Grid::setSymmetryBox(int width, int height, int deviceWidth, int deviceHeight) {
    symmetryWidth_ = width;
    symmetryHeight_ = height;
    symmetryDeviceWidth_ = deviceWidth;
    symmetryDeviceHeight_ = deviceHeight;
}

// A box nearer the start keeps its rounded distance from the start, one nearer the end its rounded
// distance from the end. With a span of 71 on 107 device pixels at scale 1.5, a box 8 wide at 2
// starts at 3; its twin at 61 has 2 after it and starts at 107 - 3 - 12 = 92, leaving 3 as well. A
// span of 0 means no symmetry box.
int Grid::place(int at, int size, int span, int spanDevice, bool turned) const {
    if (span == 0) return device(at);
    const int before = at, after = span - at - size;
    if (before < after) return device(at);
    // A centred box that cannot sit exactly in the middle sits half a pixel before it, and its
    // turned twin half a pixel after, so that the two still mirror each other.
    if (before == after) return (spanDevice - device(size) + (turned ? 1 : 0)) / 2;
    return spanDevice - device(after) - device(size);
}

// Takes inclusive logical bounds and gives a half-open device range. For 1 to 69 in a span of 71
// on 107 device pixels at scale 1.5, the result is 2 to 105, 103 pixels, where rounding the width
// by itself would give 104.
void Grid::range(int first, int last, int span, int spanDevice, int& begin, int& end) const {
    if (span != 0 && first == span - 1 - last) {
        // Centred: both edges mirror each other.
        begin = device(first);
        end = spanDevice - begin;
        return;
    }
    begin = place(first, last - first + 1, span, spanDevice, false);
    // The width is rounded apart from the position, so lines of equal logical width come out
    // equally thick wherever they stand.
    end = begin + device(last - first + 1);
}

void Grid::set(int x, int y, std::uint8_t colour) { fillRect(x, y, x, y, colour); }

// Both corners are included, and a reversed rectangle draws nothing. Pixels are replaced, not
// blended.
void Grid::fillRect(int x0, int y0, int x1, int y1, std::uint8_t colour) {
    if (x1 < x0 || y1 < y0) return;
    int left, right, top, bottom;
    range(x0, x1, symmetryWidth_, symmetryDeviceWidth_, left, right);
    range(y0, y1, symmetryHeight_, symmetryDeviceHeight_, top, bottom);
    const QRgb c = opaque(colour);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) setDeviceRgb(x, y, c);
}

void Grid::fill(const Shape& shape, std::uint8_t colour) {
    if (smooth()) {
        QImage pixels = image();
        QPainter painter(&pixels);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale_, scale_);
        // The union is painted in one go, since separately smoothed paths would show a faint seam
        // where their edges meet. The symmetry box plays no part here: callers wanting exact
        // symmetry mirror the result.
        painter.fillPath(unionPath(shape), QColor(opaque(colour)));
        return;
    }
    QRectF box;
    for (const QPainterPath& path : shape) box |= path.controlPointRect();
    const int x0 = std::max(0, static_cast<int>(std::floor(box.left())));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.top())));
    const int x1 = std::min(deviceWidth_ - 1, static_cast<int>(std::ceil(box.right())));
    const int y1 = std::min(deviceHeight_ - 1, static_cast<int>(std::ceil(box.bottom())));
    const QRgb c = opaque(colour);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // A pixel is painted whole or not at all, by whether its centre lies in one of the
            // paths; pixel 3 is tested at 3.5. Path coordinates count as device pixels in this
            // branch.
            const QPointF centre(x + 0.5, y + 0.5);
            for (const QPainterPath& path : shape) {
                if (path.contains(centre)) {
                    setDeviceRgb(x, y, c);
                    break;
                }
            }
        }
    }
}

void Grid::fill(const QPainterPath& path, std::uint8_t colour) { fill(Shape{path}, colour); }

void Grid::fillWithin(const Shape& shape, std::uint8_t colour, int x0, int y0, int x1, int y1) {
    int left, right, top, bottom;
    range(x0, x1, symmetryWidth_, symmetryDeviceWidth_, left, right);
    range(y0, y1, symmetryHeight_, symmetryDeviceHeight_, top, bottom);
    QImage pixels = image();
    QPainter painter(&pixels);
    painter.setRenderHint(QPainter::Antialiasing);
    // The clip is in device pixels, so it has to be set before the painter is scaled.
    painter.setClipRect(QRect(left, top, right - left, bottom - top));
    painter.scale(scale_, scale_);
    // The paths one by one: a shape of many crossing paths filled as one takes the rasteriser
    // far longer, and where paths of one colour overlap, filling one over another looks the same.
    for (const QPainterPath& path : shape) painter.fillPath(path, QColor(opaque(colour)));
}

// Sizes are rounded at this grid's scale, so src should share it. The smaller court figures do
// not, which is why drawHalves works out device positions itself.
void Grid::draw(const Grid& src, int x, int y, bool turned) {
    drawAtDevice(src, place(x, src.width(), symmetryWidth_, symmetryDeviceWidth_, turned),
                 place(y, src.height(), symmetryHeight_, symmetryDeviceHeight_, turned), turned);
}

// Turning reverses both axes, a half turn rather than a mirror image.
void Grid::drawAtDevice(const Grid& src, int left, int top, bool turned) {
    for (int sy = 0; sy < src.deviceHeight(); ++sy) {
        for (int sx = 0; sx < src.deviceWidth(); ++sx) {
            const QRgb over = src.argb(sx, sy);
            const int a = qAlpha(over);
            if (a == 0) continue;
            const int dx = left + (turned ? src.deviceWidth() - 1 - sx : sx);
            const int dy = top + (turned ? src.deviceHeight() - 1 - sy : sy);
            if (dx < 0 || dy < 0 || dx >= deviceWidth_ || dy >= deviceHeight_) continue;
            QRgb& under = pixels_[index(dx, dy)];
            if (a == 255) {
                under = over;
                continue;
            }
            // Premultiplied: what shows of the pixel beneath is what the one drawn leaves.
            const auto part = [a](int c) { return (c * (255 - a) + 127) / 255; };
            // Half-transparent ink with alpha 128 over opaque white leaves part(255) = 127 of it,
            // and the alpha comes to 128 + 127 = 255, so an opaque card stays opaque.
            under = qRgba(qRed(over) + part(qRed(under)), qGreen(over) + part(qGreen(under)),
                          qBlue(over) + part(qBlue(under)), a + part(qAlpha(under)));
        }
    }
}

// Overwrites whatever the right half held, transparent pixels included, so one-sided details must
// be drawn afterwards. In a width of 41, columns 0 to 19 go onto 40 to 21 and column 20 stays.
void Grid::mirrorLeftHalf() {
    const int w = symmetryDeviceWidth_ ? symmetryDeviceWidth_ : deviceWidth_;
    for (int y = 0; y < deviceHeight_; ++y)
        for (int x = 0; x < w / 2; ++x) pixels_[index(w - 1 - x, y)] = argb(x, y);
}

// With a height of 5, rows 0 and 1 go whole onto rows 4 and 3, and row 2 is turned onto itself.
void Grid::turnUpperHalf() {
    const int w = symmetryDeviceWidth_ ? symmetryDeviceWidth_ : deviceWidth_;
    const int h = symmetryDeviceHeight_ ? symmetryDeviceHeight_ : deviceHeight_;
    for (int y = 0; y < (h + 1) / 2; ++y)
        // In the middle row of an odd height, its left half onto its right.
        for (int x = 0; x < (2 * y + 1 == h ? w / 2 : w); ++x) setDeviceRgb(w - 1 - x, h - 1 - y, argb(x, y));
}

Sheet::Sheet(int width, int height, double scale)
    : width_(width),
      height_(height),
      scale_(scale),
      image_(toDevice(width, scale), toDevice(height, scale), QImage::Format_Indexed8) {
    QList<QRgb> colours;
    for (const Rgb& c : kPalette) colours.push_back(qRgb(c.r, c.g, c.b));
    image_.setColorTable(colours);
    image_.fill(White);
}

// A cell ends where the next begins, as both round the same logical edge. At scale 1.3 the second
// 72-wide cell runs from 94 to 187, so the last column of a 94-wide grid is cut off.
void Sheet::put(const Grid& grid, int x, int y, int width, int height) {
    const int left = toDevice(x, scale_), top = toDevice(y, scale_);
    const int right = std::min({toDevice(x + width, scale_), deviceWidth(), left + grid.deviceWidth()});
    const int bottom = std::min({toDevice(y + height, scale_), deviceHeight(), top + grid.deviceHeight()});
    for (int dy = top; dy < bottom; ++dy) {
        uchar* line = image_.scanLine(dy);
        // Runs of one colour are the rule: the nearest colour is looked up once for each.
        QRgb last = 0;
        // No colour has been looked up yet in this row, so the first pixel is looked up even if
        // its value equals the starting 0.
        std::uint8_t lastIndex = kClear;
        for (int dx = left; dx < right; ++dx) {
            const QRgb p = grid.argb(dx - left, dy - top);
            if (p != last || lastIndex == kClear) {
                last = p;
                lastIndex = grid.at(dx - left, dy - top);
            }
            line[dx] = lastIndex;
        }
    }
}

namespace {

// A cursor over the text, which it only views, so the text must outlive it. Commas count as
// spaces.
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
    // Valid only straight after atCommand has returned true, which also moves past the spaces.
    char command() { return text_[pos_++]; }
    double number() {
        skipSpace();
        double value = 0;
        const char* first = text_.data() + pos_;
        const auto [end, error] = std::from_chars(first, text_.data() + text_.size(), value);
        // Text that ends where a number is due fails here too.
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

// Coordinates are absolute and commands are capitals. O takes a centre and two radii, so "O20.5 14
// 4.5 6" spans 16 to 25 across and 8 to 20 down; R takes a corner, a width and a height.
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
            // L alone may be followed by several points; after other commands a spare number is an
            // error.
            do path.lineTo(in.point());
            while (!in.atEnd() && !in.atCommand());
            break;
        case 'Q': {
            // C++ does not fix the order in which call arguments are evaluated, so all operands
            // but the last are read into variables first.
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

// Gives the area the line covers, half the width to each side, ready to be filled. The winding
// rule keeps it solid where the stroke crosses itself, and the miter limit stops sharp corners
// from running out into long points.
QPainterPath stroked(const QPainterPath& path, double width, Qt::PenCapStyle cap) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(cap);
    stroker.setJoinStyle(Qt::MiterJoin);
    stroker.setMiterLimit(3);
    QPainterPath result = stroker.createStroke(path);
    result.setFillRule(Qt::WindingFill);
    return result;
}

}  // namespace cardgen
