// The card art as the program draws it for a display scale: at 100 % the committed sheet pixel
// for pixel; at other scales the same design laid out afresh in device pixels, keeping the
// sheet's grid, each card's white edge and the symmetry of the faces.
#include "cards.h"
#include "palette.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using cardgen::Grid;

constexpr cardgen::Suit Suits[] = {cardgen::Suit::Clubs, cardgen::Suit::Diamonds, cardgen::Suit::Hearts,
                                    cardgen::Suit::Spades};
constexpr double Scales[] = {1.25, 1.5, 1.75, 2, 2.5, 3};

int Dev(int Logical, double Scale) { return int(std::floor(Logical * Scale + 0.5)); }

template <class Picture>
QRgb ColourAt(const Picture& G, int X, int Y) {
  const cardgen::Rgb c = cardgen::kPalette[G.at(X, Y)];
  return qRgb(c.r, c.g, c.b);
}

TEST(CardArt, AtOneHundredPerCentIsTheCommittedSheet) {
  const QImage committed = QImage(NELVO_SOURCE_DIR "/res/cards.bmp").convertToFormat(QImage::Format_RGB32);
  const cardgen::Sheet sheet = cardgen::cardSheet(1);
  ASSERT_EQ(sheet.deviceWidth(), committed.width());
  ASSERT_EQ(sheet.deviceHeight(), committed.height());
  for (int y = 0; y < committed.height(); ++y)
    for (int x = 0; x < committed.width(); ++x)
      ASSERT_EQ(ColourAt(sheet, x, y), committed.pixel(x, y)) << x << "," << y;
}

TEST(CardArt, EveryScaleKeepsTheGridAndEachCardsWhiteEdgeAndOutline) {
  const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0);
  for (const double s : Scales) {
    const cardgen::Sheet sheet = cardgen::cardSheet(s);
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

// The layer cuts a cell from the sheet between the rounded images of its logical edges, so at
// scales such as 110 % one cell is a device pixel wider or shorter than another. Every cell cut
// that way holds the card as drawn alone, from its corner, and ends in white.
TEST(CardArt, EveryCellCutAtItsRoundedEdgesHoldsItsCardAndEndsInWhite) {
  for (int percent = 100; percent <= 300; percent += 5) {
    const double s = percent / 100.0;
    const cardgen::Sheet sheet = cardgen::cardSheet(s);
    for (int row = 0; row < 5; ++row)
      for (int column = 0; column < (row < 4 ? 13 : 2); ++column) {
        const Grid card = row < 4    ? cardgen::cardFace(Suits[row], column + 1, s)
                          : column == 0 ? cardgen::cardBack(s)
                                        : cardgen::tableCell(s);
        const int left = Dev(72 * column, s), top = Dev(96 * row, s);
        const int width = Dev(72 * column + 72, s) - left, height = Dev(96 * row + 96, s) - top;
        const auto where = [&](int x, int y) {
          return testing::Message() << percent << " % cell " << column << "," << row << " pixel " << x << "," << y;
        };
        for (int y = 0; y < std::min(height, card.deviceHeight()); ++y)
          for (int x = 0; x < std::min(width, card.deviceWidth()); ++x)
            ASSERT_EQ(sheet.at(left + x, top + y), card.at(x, y)) << where(x, y);
        for (int y = 0; y < height; ++y) ASSERT_EQ(sheet.at(left + width - 1, top + y), cardgen::White) << where(width - 1, y);
        for (int x = 0; x < width; ++x) ASSERT_EQ(sheet.at(left + x, top + height - 1), cardgen::White) << where(x, height - 1);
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
