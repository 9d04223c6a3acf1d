// Cards and the deck: the card control that shows one face of the card sheet and can be
// highlighted, the hidden form that holds the sheet, and the 52 cards with their shuffle.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "Ranges.h"

using TCardNo = TRange<0, 51>;
using TSuit = TRange<0, 3>;     // 0 clubs, 1 diamonds, 2 hearts, 3 spades
using TRank = TRange<1, 13>;    // 1 Ace .. 13 King
using TColumnNo = TRange<1, 10>;
using TPosition = TRange<0, 52>;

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

class TTrump : public TObject {
public:
  TArray<TCardNo, TCard*> Cards;  // all null until CreateCards

  void CreateCards(TWinControl* AOwner);
  void HideAll();
  void SwapFaces(TCardNo I, TCardNo J);
  void Shuffle();
  void SetMouseEvents(TMouseEvent MouseDown, TMouseEvent MouseUp, TMouseMoveEvent MouseMove);
};
