#pragma once

#include <QPainterPath>

#include <cstdint>
#include <string_view>
#include <vector>

namespace cardgen {

// Marks a pixel of a Grid that nothing has been painted on.
inline constexpr std::uint8_t kClear = 0xFF;

// A shape is the union of its paths.
using Shape = std::vector<QPainterPath>;

// A small picture of palette indices.  Shapes are rasterised without
// antialiasing: a pixel takes the colour when its centre lies inside the
// shape, so every pixel is exactly one palette colour.
class Grid {
public:
    Grid() = default;
    Grid(int width, int height, std::uint8_t fill = kClear);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint8_t at(int x, int y) const;

    // Writes outside the grid are dropped, so shapes are clipped to it.
    void set(int x, int y, std::uint8_t colour);
    void fillRect(int x0, int y0, int x1, int y1, std::uint8_t colour);  // inclusive corners
    void fill(const Shape& shape, std::uint8_t colour);
    void fill(const QPainterPath& path, std::uint8_t colour);

    // Copies the painted pixels of src with its top-left corner at (x, y);
    // turned copies it rotated by 180 degrees within the same box.
    void draw(const Grid& src, int x, int y, bool turned = false);

    // Replaces the right half with the mirror image of the left half, for
    // shapes that must be exactly symmetric.
    void mirrorLeftHalf();

private:
    int width_ = 0;
    int height_ = 0;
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
