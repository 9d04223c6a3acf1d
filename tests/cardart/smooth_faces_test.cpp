// Faces at a display scale or zoom other than 1 are drawn afresh from the design with smooth
// edges: blends of the colours that meet, at the edges only, and not what any resampling of the
// design-size face gives.
#include "cards.h"
#include "palette.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr cardgen::Suit Suits[] = {cardgen::Suit::Clubs, cardgen::Suit::Diamonds, cardgen::Suit::Hearts,
                                    cardgen::Suit::Spades};
// 150 % at zoom 1 or 100 % at zoom 1.5, and 150 % at zoom 1.5.
constexpr double Scales[] = {1.5, 2.25};

// Turns palette indices into real colours, in the same format as the resampled image, so that the
// two can be compared pixel by pixel.
QImage Picture(const cardgen::Grid& Face) {
  QImage image(Face.deviceWidth(), Face.deviceHeight(), QImage::Format_RGB32);
  for (int y = 0; y < Face.deviceHeight(); ++y)
    for (int x = 0; x < Face.deviceWidth(); ++x) {
      const cardgen::Rgb c = cardgen::kPalette[Face.at(x, y)];
      image.setPixel(x, y, qRgb(c.r, c.g, c.b));
    }
  return image;
}

// The design's own colours come first in the palette, so an index past them is a blend, except the
// one kept for clear.
bool IsBlend(std::uint8_t Index) { return Index >= cardgen::kBaseColours && Index != cardgen::kClear; }

TEST(SmoothFaces, EdgesHoldBlendsAndFlatAreasNone) {
  for (const double s : Scales)
    for (const cardgen::Suit suit : Suits)
      for (int rank = 1; rank <= 13; ++rank) {
        const cardgen::Grid face = cardgen::cardFace(suit, rank, s);
        int blends = 0;
        // The outermost pixels are left out so that the three by three neighbourhood read below
        // stays inside the face.
        for (int y = 1; y + 1 < face.deviceHeight(); ++y)
          for (int x = 1; x + 1 < face.deviceWidth(); ++x) {
            if (!IsBlend(face.at(x, y))) continue;
            ++blends;
            // One neighbour of another index is enough. The pixel itself is compared too, which
            // changes nothing, as it equals itself.
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
              for (int dx = -1; dx <= 1; ++dx) edge = edge || face.at(x + dx, y + dy) != face.at(x, y);
            ASSERT_TRUE(edge) << "a blend amid its own colour at " << x << "," << y << ", scale " << s << " suit "
                              << int(suit) << " rank " << rank;
          }
        // More than one pixel in a hundred must be a blend; without this a face drawn with hard
        // edges would pass, having no blends to check.
        EXPECT_GT(blends, face.deviceWidth() * face.deviceHeight() / 100)
            << "scale " << s << " suit " << int(suit) << " rank " << rank;
      }
}

TEST(SmoothFaces, DifferFromEveryResamplingOfTheDesignSizeFace) {
  for (const double s : Scales)
    for (const cardgen::Suit suit : Suits)
      for (const int rank : {1, 5, 10, 12}) {
        const QImage drawn = Picture(cardgen::cardFace(suit, rank, s));
        const QImage design = Picture(cardgen::cardFace(suit, rank, 1));
        // The fast mode repeats or drops whole pixels and the smooth one interpolates, so a face
        // made by either kind of scaling would be caught.
        for (const Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
          // The aspect ratio is ignored so that the result has exactly the drawn face's size, even
          // where rounding has changed its proportions slightly.
          const QImage resampled =
              design.scaled(drawn.size(), Qt::IgnoreAspectRatio, mode).convertToFormat(QImage::Format_RGB32);
          int differ = 0;
          for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
              const QRgb a = drawn.pixel(x, y), b = resampled.pixel(x, y);
              const int d = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
              // Small differences in shade are not counted: 32 in each channel sums to 96 and is
              // passed over, while 33 in each gives 99 and counts.
              differ += d > 96 ? 1 : 0;
            }
          // More than a fiftieth of the pixels must differ clearly, so a few stray ones do not
          // make a resampled face pass as drawn afresh.
          EXPECT_GT(differ, drawn.width() * drawn.height() / 50)
              << "scale " << s << " suit " << int(suit) << " rank " << rank << " mode " << int(mode);
        }
      }
}

// The palette the sheet is shown in: a byte a pixel, the design's colours first, and no aqua.
TEST(SmoothFaces, PaletteFitsAByteAndKeepsTheDesignsColoursFirstAndNoAqua) {
  EXPECT_LT(cardgen::kPaletteSize, 256u);
  for (std::size_t i = 0; i < cardgen::kPaletteSize; ++i) {
    const cardgen::Rgb c = cardgen::kPalette[i];
    EXPECT_FALSE(c.r == 0 && c.g == 255 && c.b == 255) << i;
    // Looking up a design colour must give back its own index, which also means that no two of
    // them are the same colour.
    if (i < cardgen::kBaseColours) {
      EXPECT_EQ(cardgen::nearestColour(c), i);
    }
  }
}

}  // namespace
