// Cards and the deck: the card control that shows one face of the card sheet and can be
// highlighted, the hidden form that holds the sheet, and the 52 cards with their shuffle.
#pragma once

#include "Accessibility.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Ranges.h"
#include "System.h"

#include <string>

using TCardNo = TRange<0, 51>;
using TSuit = TRange<0, 3>;     // 0 clubs, 1 diamonds, 2 hearts, 3 spades
using TRank = TRange<1, 13>;    // 1 Ace .. 13 King
using TColumnNo = TRange<1, 10>;
using TPosition = TRange<0, 52>;

// A face by its number in the unshuffled deck, the card sheet's order.
constexpr int FaceNumber(int Suit, int Rank) { return Suit * 13 + Rank - 1; }
constexpr int FaceSuit(int Face) { return Face / 13; }
constexpr int FaceRank(int Face) { return Face % 13 + 1; }

// The deck's shuffle, for the cards and for copies of their faces alike: from the last card down
// to the second, each card's face changes places with that of a card drawn from it and the cards
// before it. Swap(I, J) exchanges the faces of I and J.
template <class TSwap>
void ShuffleDeck(TSwap Swap) {
  for (int n = 51; n >= 1; --n) Swap(n, Random(n + 1));
}

struct TCardPlace {
  TColumnNo Column;
  TPosition Position;
};

class TCard : public TImage {
public:
  explicit TCard(TWinControl* AOwner);

  bool Highlighted = false;
  TSuit Suit;
  TRank Rank;
  // What a screen reader sees of the card: its face by name, its place on the screen.
  TAccessibleItem Accessible;

  // The face as a player says it, such as ハートのクイーン.
  std::string FaceName() const;
  void Invert();
  void Highlight();
  void Unhighlight();
  void PaintFace();
  void SetMouseEvents(TMouseEvent MouseDown, TMouseEvent MouseUp, TMouseMoveEvent MouseMove);
};

// Never shown: it only carries the card sheet.
class TFormTrump : public TForm {
public:
  using TForm::TForm;
  TImage* ImageTrump = nullptr;

protected:
  void Publish(TPublished& P) override;
};

extern TFormTrump* FormTrump;

// A suit's and a rank's names as a player says them: スペード, エース, 10, ジャック.
std::string SuitName(TSuit Suit);
std::string RankName(TRank Rank);

class TTrump : public TObject {
public:
  TArray<TCardNo, TCard*> Cards;  // all null until CreateCards

  void CreateCards(TWinControl* AOwner);
  void HideAll();
  void SwapFaces(TCardNo I, TCardNo J);
  void SetFace(TCardNo K, TSuit Suit, TRank Rank);
  void Shuffle();
  void SetMouseEvents(TMouseEvent MouseDown, TMouseEvent MouseUp, TMouseMoveEvent MouseMove);
};
