/*
 * Binds the window's game fields as constant references for the other units, while FFields keeps
 * writable references to the same variables, so a change made through it is seen at once by every
 * reader.
 */
#include "TableU.h"

TTable::TTable(TRules& Rules, TWinControl& Host, const TTableFields& Fields)
    : Rules(Rules),
      Host(Host),
      Trump(Fields.Trump),
      Columns(Fields.Columns),
      ColumnCount(Fields.ColumnCount),
      CardPlace(Fields.CardPlace),
      Picked(Fields.Picked),
      PickedCard(Fields.PickedCard),
      SuitsLeft(Fields.SuitsLeft),
      Falling(Fields.Falling),
      Playing(Fields.Playing),
      FFields(Fields) {}

void TTable::EndPlay() {
  FFields.Playing = false;
  FFields.TimerStart->SetEnabled(true);
}

void TTable::ClearTable() {
  FFields.ColumnCount.Fill(0);
  FFields.Picked = false;
  KeyPicked = false;
  EndPlay();
}

// Indexed by card number: a card showing suit 2, rank 12 gives 2 * 13 + 12 - 1 = 37.
TDealFaces TTable::Faces() const {
  TDealFaces faces{};
  for (int k = 0; k <= 51; ++k) faces[std::size_t(k)] = FaceNumber(Card(k)->Suit, Card(k)->Rank);
  return faces;
}
