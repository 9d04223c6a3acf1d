#pragma once

#include "palette.h"

#include <QImage>
#include <QPainterPath>

#include <cstdint>
#include <string_view>
#include <vector>

namespace cardgen {

// Marks a pixel of a Grid that nothing has been painted on.
inline constexpr std::uint8_t kClear = 0xFF;

// The device pixel a logical coordinate starts at, at a scale: halves round upwards.
int toDevice(double logical, double scale);

// A shape is the union of its paths.
using Shape = std::vector<QPainterPath>;

// A small picture drawn in logical pixels at a scale: it holds `scale` times as many device pixels
// each way.  At scale 1, the design size, a logical pixel is a device pixel and shapes are
// rasterised without smoothing: a pixel takes the colour when its centre lies inside the shape, so
// every pixel is exactly one of the design's colours.  At every other scale a shape's edge pixels
// take the share of the colour the shape covers, blended over what lies beneath.  A rectangle of
// logical pixels lands where its corner rounds to and keeps its rounded size, so lines one logical
// pixel wide come out equally wide wherever they lie.
class Grid {
public:
    Grid() = default;
    Grid(int width, int height, std::uint8_t fill = kClear, double scale = 1);

    // The size in logical pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    double scale() const { return scale_; }
    bool smooth() const { return scale_ != 1; }
    int deviceWidth() const { return deviceWidth_; }
    int deviceHeight() const { return deviceHeight_; }
    // The device pixel a logical coordinate starts at.
    int device(double logical) const;
    // A device pixel: the palette colour nearest to it, or kClear where nothing has been painted.
    std::uint8_t at(int x, int y) const;
    // A device pixel as premultiplied ARGB.
    QRgb argb(int x, int y) const { return pixels_[index(x, y)]; }

    // Writes outside the grid are dropped, so shapes are clipped to it.
    void set(int x, int y, std::uint8_t colour);
    void fillRect(int x0, int y0, int x1, int y1, std::uint8_t colour);  // inclusive corners
    void fill(const Shape& shape, std::uint8_t colour);
    void fill(const QPainterPath& path, std::uint8_t colour);
    // At a smooth scale: fills the shape within the device pixels fillRect() colours for the
    // inclusive logical rectangle.
    void fillWithin(const Shape& shape, std::uint8_t colour, int x0, int y0, int x1, int y1);
    // Colours every device pixel of the inclusive logical rectangle with what `colour` gives
    // for the logical point at the pixel's centre, less half a logical pixel (so that at scale 1
    // it is called with each pixel's own whole coordinates).
    // The device pixels are those fillRect() colours for the same rectangle.
    template <class F>
    void paint(int x0, int y0, int x1, int y1, F colour) {
        int left, right, top, bottom;
        range(x0, x1, symmetryWidth_, symmetryDeviceWidth_, left, right);
        range(y0, y1, symmetryHeight_, symmetryDeviceHeight_, top, bottom);
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const Rgb c = kPalette[colour((x + 0.5) / scale_ - 0.5, (y + 0.5) / scale_ - 0.5)];
                setDeviceRgb(x, y, qRgb(c.r, c.g, c.b));
            }
    }

    // Draws the painted pixels of src (drawn at the same scale) over this grid with its top-left
    // corner at (x, y); turned draws it rotated by 180 degrees within the same box.  A box that
    // lies as far right of the middle of the symmetry box as another lies left of it lands as far
    // in device pixels too, so symmetric layouts stay symmetric at every scale.
    void draw(const Grid& src, int x, int y, bool turned = false);
    // The same with src's top-left corner at a device pixel, for a part drawn at a scale of its
    // own; turned rotates it within its own box.
    void drawAtDevice(const Grid& src, int x, int y, bool turned = false);
    // The box that draw() keeps symmetric layouts symmetric in: by default the whole grid. Its
    // size in device pixels is the scale's rounding of its logical size unless given.
    void setSymmetryBox(int width, int height);
    void setSymmetryBox(int width, int height, int deviceWidth, int deviceHeight);
    int symmetryDeviceWidth() const { return symmetryDeviceWidth_; }
    int symmetryDeviceHeight() const { return symmetryDeviceHeight_; }

    // Replaces the right half of the symmetry box (by default the whole grid) with the mirror
    // image of its left half, for shapes that must be exactly symmetric.
    void mirrorLeftHalf();
    // Replaces the lower half of the symmetry box with its upper half turned by 180 degrees.
    void turnUpperHalf();

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * deviceWidth_ + x; }
    void setDeviceRgb(int x, int y, QRgb colour);
    // The pixels as an image to paint on; it shares the grid's memory.
    QImage image();
    // Where a box of logical size `size` at `at` starts in device pixels, symmetric with its
    // turned twin within `span`, which is `spanDevice` device pixels long.
    int place(int at, int size, int span, int spanDevice, bool turned) const;
    // The device pixels [begin, end) of the logical pixels first..last, symmetric within `span`.
    void range(int first, int last, int span, int spanDevice, int& begin, int& end) const;

    int width_ = 0;
    int height_ = 0;
    double scale_ = 1;
    int deviceWidth_ = 0;
    int deviceHeight_ = 0;
    int symmetryWidth_ = 0;
    int symmetryHeight_ = 0;
    int symmetryDeviceWidth_ = 0;
    int symmetryDeviceHeight_ = 0;
    std::vector<QRgb> pixels_;
};

// The whole sheet as palette indexes, one byte a device pixel, as the screen is given it.
class Sheet {
public:
    Sheet(int width, int height, double scale);

    int width() const { return width_; }
    int height() const { return height_; }
    int deviceWidth() const { return image_.width(); }
    int deviceHeight() const { return image_.height(); }
    std::uint8_t at(int x, int y) const { return image_.constScanLine(y)[x]; }
    // Each device pixel of the cell of logical size width x height at (x, y) takes the palette
    // colour nearest to the grid's pixel from its top-left corner. Cells drawn at once on several
    // threads must not overlap.
    void put(const Grid& grid, int x, int y, int width, int height);
    // Indexed8, with kPalette as its colour table.
    const QImage& image() const { return image_; }

private:
    int width_;
    int height_;
    double scale_;
    QImage image_;
};

// Builds a path from a compact outline:
//   M x y            start a figure      L x y [x y ...]  straight lines
//   Q cx cy x y      quadratic curve     C ... x y        cubic curve
//   Z                close the figure    O cx cy rx ry    an ellipse
//   R x y w h        a rectangle
QPainterPath outline(std::string_view text);

// The area covered by drawing the path with a pen of the given width and
// mitred corners.
QPainterPath stroked(const QPainterPath& path, double width, Qt::PenCapStyle cap = Qt::SquareCap);

}  // namespace cardgen
