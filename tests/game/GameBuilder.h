// Prepared positions for game tests: a game is started as the Start button starts it, then the
// columns are laid out from lists of faces, with Columns, ColumnCount and CardPlace consistent and
// every card placed, shown plain and in front as the table drawing leaves them.
#pragma once

#include "Forms.h"
#include "Graphics.h"
#include "NelvoU.h"
#include "TrumpU.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace GameBuilder {

constexpr int Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3;

struct TFace {
  int Suit = 0;
  int Rank = 1;
  friend bool operator==(const TFace&, const TFace&) = default;
  friend std::ostream& operator<<(std::ostream& Out, const TFace& F) {
    return Out << "CDHS"[F.Suit] << F.Rank;
  }
};

using TFaces = std::vector<TFace>;
// The faces of columns 1 to 10, each from its first card (position 1) to its last.
using TLayout = std::array<TFaces, 10>;

// The face of card K.
inline TFace FaceOf(TFormNelvo& Form, int K) {
  const TCard* card = Form.Trump->Cards[K];
  return {card->Suit, card->Rank};
}

// Gives card K the face and repaints it.
inline void SetFace(TFormNelvo& Form, int K, TFace Face) {
  TCard* card = Form.Trump->Cards[K];
  card->Suit = Face.Suit;
  card->Rank = Face.Rank;
  card->PaintFace();
}

// The cards of one suit from rank High down to rank Low, a run when High >= Low. (Not "Run":
// inside a test fixture that name is gtest's.)
inline TFaces SuitRun(int Suit, int High, int Low) {
  TFaces faces;
  for (int r = High; r >= Low; --r) faces.push_back({Suit, r});
  return faces;
}

// A first column with a run under a card that starts none, a column whose first card is followed
// by its suit two ranks lower, a single King, an empty column, and columns where the run fits
// (a 9) and does not (a 5).
inline const TLayout Mixed = {TFaces{{Hearts, 9}, {Clubs, 8}, {Clubs, 7}},
                              TFaces{{Diamonds, 5}, {Diamonds, 3}},
                              TFaces{{Spades, 13}},
                              TFaces{},
                              TFaces{{Hearts, 5}},
                              TFaces{{Diamonds, 9}},
                              SuitRun(Spades, 6, 4)};

// The lists one after the other.
inline TFaces Cat(std::initializer_list<TFaces> Parts) {
  TFaces faces;
  for (const TFaces& part : Parts) faces.insert(faces.end(), part.begin(), part.end());
  return faces;
}

// Whether the card's picture is, pixel for pixel, the 72 x 96 cell of the card sheet at
// (Left, Top), inverted if asked.
inline testing::AssertionResult ShowsCell(const TCard* Card, int Left, int Top, bool Inverted = false) {
  TCanvas& sheet = FormTrump->ImageTrump->Picture()->Canvas();
  TBitmap* picture = Card->Picture();
  if (!picture || picture->Width() != 72 || picture->Height() != 96)
    return testing::AssertionFailure() << "the card has no 72 x 96 picture";
  const TColor flip = Inverted ? 0xFFFFFF : 0;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 72; ++x)
      if (picture->Canvas().Pixels(x, y) != (sheet.Pixels(Left + x, Top + y) ^ flip))
        return testing::AssertionFailure() << "pixel " << x << "," << y << " differs from the cell at "
                                           << Left << "," << Top << (Inverted ? " inverted" : "");
  return testing::AssertionSuccess();
}

// Whether the card's picture is the sheet's face, inverted if asked.
inline testing::AssertionResult ShowsFace(const TCard* Card, TFace Face, bool Inverted = false) {
  return ShowsCell(Card, 72 * (Face.Rank - 1), 96 * Face.Suit, Inverted);
}

// The card number at position P of column C.
inline int CardNoAt(TFormNelvo& Form, int C, int P) { return Form.Columns[C][P]; }
inline TCard* CardAt(TFormNelvo& Form, int C, int P) { return Form.Trump->Cards[CardNoAt(Form, C, P)]; }

// The faces column C shows, from position 1 to its last card.
inline TFaces ColumnFaces(TFormNelvo& Form, int C) {
  TFaces faces;
  for (int p = 1; p <= Form.ColumnCount[C]; ++p) faces.push_back(FaceOf(Form, CardNoAt(Form, C, p)));
  return faces;
}

// What the player sees in the main window's client area, after every waiting event (so the
// shower ticks here if its timer is on).
inline QImage Screen(TFormNelvo& Form) {
  Application->ProcessMessages();
  return Form.Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline TColor PixelOf(const QImage& Image, int X, int Y) {
  const QRgb p = Image.pixel(X, Y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

// How many pixels of the area show exactly the colour.
inline int CountColor(const QImage& Image, TColor Color, const TRect& Area) {
  int n = 0;
  for (int y = Area.Top; y < Area.Bottom; ++y)
    for (int x = Area.Left; x < Area.Right; ++x) n += PixelOf(Image, x, y) == Color;
  return n;
}

// Everything a player or a later move could tell apart: the game's fields, every card's face,
// place, highlight and visibility, and the front-to-back order of the window's controls.
struct TSnapshot {
  std::vector<std::string> Lines;
  friend bool operator==(const TSnapshot&, const TSnapshot&) = default;
};

inline TSnapshot Snapshot(TFormNelvo& Form) {
  TSnapshot s;
  const auto line = [&s](auto... Parts) {
    std::ostringstream out;
    ((out << Parts << ' '), ...);
    s.Lines.push_back(out.str());
  };
  line("Picked", Form.Picked, "PickedCard", int(Form.PickedCard), "SuitsLeft", int(Form.SuitsLeft),
       "Timer", Form.TimerStart->Enabled());
  for (int c = 1; c <= 10; ++c) {
    std::ostringstream cards;
    for (int p = 1; p <= Form.ColumnCount[c]; ++p) cards << CardNoAt(Form, c, p) << ',';
    line("column", c, "cards", cards.str());
  }
  if (!Form.Trump) return s;
  for (int k = 0; k <= 51; ++k) {
    const TCard* card = Form.Trump->Cards[k];
    line("card", k, FaceOf(Form, k), "at", int(Form.CardPlace[k].Column), int(Form.CardPlace[k].Position),
         "bounds", card->Left(), card->Top(), "visible", card->Visible(), "highlighted", card->Highlighted);
  }
  std::ostringstream order;
  // The hint's frame comes to the front whenever it shows; where it lies is no part of the game.
  for (const TControl* control : Form.Controls())
    if (control != Form.ShapeHint)
      order << (control->Name().empty() ? std::to_string(control->Tag()) : control->Name()) << ',';
  line("order", order.str());
  return s;
}

// Whether two snapshots are alike; if not, the first difference.
inline testing::AssertionResult SameState(const TSnapshot& Before, const TSnapshot& After) {
  for (size_t i = 0; i < std::max(Before.Lines.size(), After.Lines.size()); ++i) {
    const std::string a = i < Before.Lines.size() ? Before.Lines[i] : "(none)";
    const std::string b = i < After.Lines.size() ? After.Lines[i] : "(none)";
    if (a != b) return testing::AssertionFailure() << "was: " << a << "\nnow: " << b;
  }
  return testing::AssertionSuccess();
}

// Starts a game (creating the deck if there is none yet, the shower's timer off), then deals the
// given faces instead: the cards are numbered 0, 1, ... in the order of the layout, column 1
// first, each column from its first card; the cards left over are hidden, as cleared cards are,
// at column 1, position 0. Nothing is picked up; SuitsLeft is as given.
inline void LayOut(TFormNelvo& Form, const TLayout& Layout, int SuitsLeft = 4) {
  Form.ButtonStartClick(Form.ButtonStart);
  int total = 0;
  for (const TFaces& column : Layout) total += static_cast<int>(column.size());
  EXPECT_LE(total, 52) << "more cards than the deck holds";
  Form.ColumnCount.Fill(0);
  int k = 0;
  for (int c = 1; c <= 10; ++c) {
    for (const TFace& face : Layout[c - 1]) {
      SetFace(Form, k, face);
      Form.AppendCard(c, k);
      ++k;
    }
  }
  for (; k <= 51; ++k) {
    Form.Trump->Cards[k]->Hide();
    Form.CardPlace[k] = {1, 0};
  }
  Form.DrawTable();
  Form.Picked = false;
  Form.SuitsLeft = SuitsLeft;
  // The cursor and a screen reader's view follow the columns, as after any change of them.
  Form.Table.Events.ColumnsChanged();
}

}  // namespace GameBuilder
