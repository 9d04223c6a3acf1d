#pragma once

#include "raster.h"

#include <cstdint>
#include <vector>

namespace cardgen {

// A Windows bitmap: BITMAPFILEHEADER, BITMAPINFOHEADER, the sixteen palette
// entries and bottom-up rows at four bits per pixel.  Every pixel must be one of
// the design's sixteen colours.
std::vector<std::uint8_t> bmpBytes(const Sheet& sheet);

// A Windows icon holding the one image; unpainted pixels become transparent
// through the AND mask.
std::vector<std::uint8_t> icoBytes(const Grid& grid);

}  // namespace cardgen
