// The card art as the program draws it for a display scale: at 100 % the committed sheet pixel
// for pixel; at other scales the same design laid out afresh in device pixels, keeping the
// sheet's grid, each card's white edge and the symmetry of the faces.
#include "cards.h"
#include "palette.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using cardgen::Grid;

constexpr double Scales[] = {1.25, 1.5, 1.75, 2, 2.5, 3};

int Dev(int Logical, double Scale) { return int(std::floor(Logical * Scale + 0.5)); }

QRgb ColourAt(const Grid& G, int X, int Y) {
  const cardgen::Rgb c = cardgen::kPalette[G.at(X, Y)];
  return qRgb(c.r, c.g, c.b);
}

TEST(CardArt, AtOneHundredPerCentIsTheCommittedSheet) {
  const QImage committed = QImage(NELVO_SOURCE_DIR "/res/cards.bmp").convertToFormat(QImage::Format_RGB32);
  const Grid sheet = cardgen::cardSheet(1);
  ASSERT_EQ(sheet.deviceWidth(), committed.width());
  ASSERT_EQ(sheet.deviceHeight(), committed.height());
  for (int y = 0; y < committed.height(); ++y)
    for (int x = 0; x < committed.width(); ++x)
      ASSERT_EQ(ColourAt(sheet, x, y), committed.pixel(x, y)) << x << "," << y;
}

TEST(CardArt, EveryScaleKeepsTheGridAndEachCardsWhiteEdgeAndOutline) {
  const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
  for (const double s : Scales) {
    const Grid sheet = cardgen::cardSheet(s);
    ASSERT_EQ(sheet.deviceWidth(), Dev(936, s)) << s;
    ASSERT_EQ(sheet.deviceHeight(), Dev(480, s)) << s;
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < (row < 4 ? 13 : 1); ++column) {
        const int left = 72 * column, top = 96 * row;
        // The last logical column and row of the cell are white over their whole width.
        for (int y = Dev(top, s); y < Dev(top + 96, s); ++y)
          for (int x = Dev(left + 71, s); x < Dev(left + 72, s); ++x)
            ASSERT_EQ(ColourAt(sheet, x, y), white) << "scale " << s << " cell " << column << "," << row;
        for (int x = Dev(left, s); x < Dev(left + 72, s); ++x)
          for (int y = Dev(top + 95, s); y < Dev(top + 96, s); ++y)
            ASSERT_EQ(ColourAt(sheet, x, y), white) << "scale " << s << " cell " << column << "," << row;
        // The outline runs down the left and along the top of the drawing.
        EXPECT_EQ(ColourAt(sheet, Dev(left, s), Dev(top + 48, s)), black) << "scale " << s << " cell " << column;
        EXPECT_EQ(ColourAt(sheet, Dev(left + 36, s), Dev(top, s)), black) << "scale " << s << " cell " << column;
      }
  }
}

// The 2, 4 and 10 and the court cards are the same turned upside down; at a scale that puts
// their parts between device pixels, each part and its turned twin must still land on mirrored
// pixels.
TEST(CardArt, FacesDrawnTheSameBothWaysStaySoAtEveryScale) {
  for (const double s : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
    for (const cardgen::Suit suit : {cardgen::Suit::Clubs, cardgen::Suit::Diamonds, cardgen::Suit::Hearts,
                                     cardgen::Suit::Spades})
      for (const int rank : {2, 4, 10, 11, 12, 13}) {
        const Grid card = cardgen::cardFace(suit, rank, s);
        const int w = Dev(71, s), h = Dev(95, s);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            ASSERT_EQ(card.at(x, y), card.at(w - 1 - x, h - 1 - y))
                << "scale " << s << " suit " << int(suit) << " rank " << rank << " pixel " << x << "," << y;
      }
}

}  // namespace
