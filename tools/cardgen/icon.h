#pragma once

#include "raster.h"

#include <QImage>

namespace cardgen {

// The application icon: two cards, one face down and a spade in front of it,
// on a teal tile.  The same design is laid out afresh for each size.

// Drawn with the palette and no antialiasing, for the .ico file.
Grid iconGrid(int size);

// Drawn smooth, with a transparent background.
QImage iconImage(int size);

}  // namespace cardgen
