#include "TableLayoutU.h"

#include "ColumnSpacingU.h"

int TTableLook::MarkAt(int X, int Y) const {
  for (int c = 1; c <= 10; ++c)
    if (MarkOf(c).Contains(X, Y)) return c;
  return 0;
}

int TTableLayout::Spacing(TColumnNo C) const {
  return ColumnSpacing(FTable.ColumnCount[C], ColumnTop, FImageTable->Height(), CardHeight);
}

int TTableLayout::CardTop(TColumnNo C, int P) const { return ColumnTop + (P - 1) * Spacing(C); }

void TTableLayout::Place(TCardNo K) const {
  const TCardPlace place = FTable.CardPlace[K];
  TCard* card = FTable.Card(K);
  // Top and left at once, so that only the card's old and new places repaint.
  card->SetBounds(ColumnLeft(place.Column), CardTop(place.Column, place.Position), card->Width(), card->Height());
  card->SetVisible(true);
}

void TTableLayout::PlaceColumn(TColumnNo C) const {
  for (int p = 1; p <= FTable.ColumnCount[C]; ++p) FTable.CardAt(C, p)->SetTop(CardTop(C, p));
}
