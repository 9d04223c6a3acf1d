// The decks: four colours for the suits in the indices and pips, and large corner indices that
// fill the strip a card shows under the next one at the closest spacing a column closes up to.
#include "ColumnSpacingU.h"
#include "cards.h"
#include "palette.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using cardgen::Suit;

constexpr double Scales[] = {1, 1.5, 2.25};

int Dev(int Logical, double Scale) { return int(std::floor(Logical * Scale + 0.5)); }

TEST(Deck, FourColoursPaintEachSuitsPipsAndIndexInItsOwnColour) {
  const struct {
    Suit suit;
    cardgen::Colour ink;
  } cases[] = {{Suit::Clubs, cardgen::Green}, {Suit::Diamonds, cardgen::Blue}, {Suit::Hearts, cardgen::Red},
               {Suit::Spades, cardgen::Black}};
  const cardgen::Deck four{.fourColours = true};
  for (const double s : Scales)
    for (const auto& c : cases) {
      const cardgen::Grid five = cardgen::cardFace(c.suit, 5, s, four);
      // The middle pip's centre, and the middle of the corner index's suit symbol.
      EXPECT_EQ(five.at(Dev(35, s), Dev(47, s)), c.ink) << "scale " << s << " suit " << int(c.suit);
      EXPECT_EQ(five.at(Dev(6, s), Dev(19, s)), c.ink) << "scale " << s << " suit " << int(c.suit);
      // Every pixel that is not white, black or grey (the card and its outline) is of the ink's hue,
      // smoothed edges included.
      const cardgen::Rgb ink = cardgen::kPalette[c.ink];
      const auto strongest = [](cardgen::Rgb p) { return p.r > p.g && p.r > p.b ? 0 : p.g > p.r && p.g > p.b ? 1 : 2; };
      for (int y = 0; y < five.deviceHeight(); ++y)
        for (int x = 0; x < five.deviceWidth(); ++x) {
          const cardgen::Rgb p = cardgen::kPalette[five.at(x, y)];
          if (p.r == p.g && p.g == p.b) continue;
          ASSERT_EQ(strongest(p), strongest(ink)) << "scale " << s << " suit " << int(c.suit) << " pixel " << x << ","
                                                  << y << " colour " << int(p.r) << "," << int(p.g) << "," << int(p.b);
        }
    }
}

// The tallest unbroken run of rows that hold ink in a card's strip of the given height, in device
// pixels, in the columns the rank of either index stands in: right of the outline and its smoothed
// edge, left of every pip.
int TallestInkInStrip(const cardgen::Grid& Face, int Strip, double S) {
  int tallest = 0, run = 0;
  for (int y = Dev(2, S); y < Dev(Strip, S); ++y) {
    bool ink = false;
    for (int x = Dev(2, S); x < Dev(17, S) && !ink; ++x) ink = Face.at(x, y) != cardgen::White;
    run = ink ? run + 1 : 0;
    tallest = std::max(tallest, run);
  }
  return tallest;
}

TEST(Deck, LargeIndicesFillMostOfTheStripAtTheClosestSpacing) {
  const cardgen::Deck large{.largeIndex = true};
  for (const double s : Scales)
    for (const Suit suit : {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades})
      for (int rank = 1; rank <= 13; ++rank) {
        const int strip = Dev(LeastSpacing, s);
        const int tallest = TallestInkInStrip(cardgen::cardFace(suit, rank, s, large), LeastSpacing, s);
        EXPECT_GE(tallest, 0.6 * strip) << "scale " << s << " suit " << int(suit) << " rank " << rank;
        // Whole within the strip: the row at its foot is clear.
        const cardgen::Grid face = cardgen::cardFace(suit, rank, s, large);
        for (int x = Dev(2, s); x < Dev(40, s); ++x)
          ASSERT_EQ(face.at(x, strip - 1), cardgen::White) << "scale " << s << " suit " << int(suit) << " rank " << rank;
        // The standard index, a small rank over a small suit, is what the large one improves on
        // (beside it, a court's frame runs down from the strip's middle).
        if (rank <= 10) {
          EXPECT_LT(TallestInkInStrip(cardgen::cardFace(suit, rank, s), LeastSpacing, s), 0.6 * strip);
        }
      }
}

}  // namespace
