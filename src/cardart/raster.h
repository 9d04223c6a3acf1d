#pragma once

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

// A small picture of palette indices, drawn in logical pixels at a scale: it holds `scale`
// times as many device pixels each way.  Shapes are rasterised without antialiasing: a device
// pixel takes the colour when its centre lies inside the shape, so every pixel is exactly one
// palette colour.  A rectangle of logical pixels lands where its corner rounds to and keeps its
// rounded size, so lines one logical pixel wide come out equally wide wherever they lie.  At
// scale 1 a logical pixel is a device pixel.
class Grid {
public:
    Grid() = default;
    Grid(int width, int height, std::uint8_t fill = kClear, double scale = 1);

    // The size in logical pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    double scale() const { return scale_; }
    int deviceWidth() const { return deviceWidth_; }
    int deviceHeight() const { return deviceHeight_; }
    // The device pixel a logical coordinate starts at.
    int device(double logical) const;
    std::uint8_t at(int x, int y) const;  // a device pixel

    // Writes outside the grid are dropped, so shapes are clipped to it.
    void set(int x, int y, std::uint8_t colour);
    void fillRect(int x0, int y0, int x1, int y1, std::uint8_t colour);  // inclusive corners
    void fill(const Shape& shape, std::uint8_t colour);
    void fill(const QPainterPath& path, std::uint8_t colour);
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
            for (int x = left; x < right; ++x)
                setDevice(x, y, colour((x + 0.5) / scale_ - 0.5, (y + 0.5) / scale_ - 0.5));
    }

    // Copies the painted pixels of src (drawn at the same scale) with its top-left corner at
    // (x, y); turned copies it rotated by 180 degrees within the same box.  A box that lies as
    // far right of the middle of the symmetry box as another lies left of it lands as far in
    // device pixels too, so symmetric layouts stay symmetric at every scale.
    void draw(const Grid& src, int x, int y, bool turned = false);
    // The box that draw() keeps symmetric layouts symmetric in: by default the whole grid. Its
    // size in device pixels is the scale's rounding of its logical size unless given.
    void setSymmetryBox(int width, int height);
    void setSymmetryBox(int width, int height, int deviceWidth, int deviceHeight);

    // Replaces the right half with the mirror image of the left half, for
    // shapes that must be exactly symmetric.
    void mirrorLeftHalf();

private:
    void setDevice(int x, int y, std::uint8_t colour);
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
    std::vector<std::uint8_t> pixels_;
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
