/*
 * Draws the 52 cards and moves faces between them. Each control keeps its card number in Tag,
 * while SwapFaces and SetFace change only Suit and Rank and then repaint. PaintFace copies from
 * the sheet that FormTrump holds, so FormTrump must exist before CreateCards, and CreateCards must
 * run before the other deck operations, which use Cards without a null check.
 */
#include "TrumpU.h"

#include "Languages.h"
#include "System.h"

TFormTrump* FormTrump = nullptr;

// ---- TCard ----

std::string SuitName(TSuit Suit) {
  static const char* const names[] = {TRANSLATE_NOOP("TCard", "クラブ"), TRANSLATE_NOOP("TCard", "ダイヤ"),
                                      TRANSLATE_NOOP("TCard", "ハート"), TRANSLATE_NOOP("TCard", "スペード")};
  return Translate("TCard", names[Suit]);
}

std::string RankName(TRank Rank) {
  static const char* const courts[] = {TRANSLATE_NOOP("TCard", "ジャック"), TRANSLATE_NOOP("TCard", "クイーン"),
                                       TRANSLATE_NOOP("TCard", "キング")};
  if (Rank == 1) return Translate("TCard", "エース");
  // Ranks 2 to 10 are plain digits; 11 to 13 index courts from 0, so 12 gives courts[1].
  return Rank <= 10 ? std::to_string(Rank) : Translate("TCard", courts[Rank - 11]);
}

TCard::TCard(TWinControl* AOwner) : TImage(AOwner), Accessible(AOwner, TAccessibleRole::arListItem) {
  SetParent(AOwner);
  SetWidth(72);
  SetHeight(96);
  SetStretch(true);
  SetVisible(true);
  Accessible.SetControl(this);
}

std::string TCard::FaceName() const { return FormatText(Translate("TCard", "%1の%2"), {SuitName(Suit), RankName(Rank)}); }

// Inverting twice restores the picture, so the same call turns the highlight on and off;
// Highlighted keeps a repeated Highlight from undoing itself.
void TCard::Invert() {
  TCanvas& canvas = Canvas();
  canvas.Pen.Mode = pmNot;
  canvas.Rectangle(canvas.ClipRect());
}

void TCard::Highlight() {
  if (!Highlighted) Invert();
  Highlighted = true;
}

void TCard::Unhighlight() {
  if (Highlighted) Invert();
  Highlighted = false;
}

// The copy wipes out a highlighted card's inversion, so it is made again with Invert; Highlight
// would do nothing while the flag is set. Suit 2, rank 12 is read from 792, 192 on the sheet.
void TCard::PaintFace() {
  TCanvas& sheet = FormTrump->ImageTrump->Picture()->Canvas();
  TCanvas& canvas = Canvas();
  canvas.CopyRect(canvas.ClipRect(), sheet, Bounds(72 * (Rank - 1), 96 * Suit, 72, 96));
  if (Highlighted) Invert();
  Accessible.SetName(FaceName());
}

void TCard::SetMouseEvents(TMouseEvent MouseDown, TMouseEvent MouseUp, TMouseMoveEvent MouseMove) {
  OnMouseDown = std::move(MouseDown);
  OnMouseUp = std::move(MouseUp);
  OnMouseMove = std::move(MouseMove);
}

// ---- TFormTrump ----

void TFormTrump::Publish(TPublished& P) {
  P.ClassName = "TFormTrump";
  P.Resource = ":/forms/TrumpU.form";
  P.Field("ImageTrump", ImageTrump);
}

// ---- TTrump ----

void TTrump::CreateCards(TWinControl* AOwner) {
  for (int i = 0; i <= 51; ++i) {
    // A later call keeps the controls and puts places and faces back in unshuffled order: card 13
    // is again suit 1, rank 1.
    if (!Cards[i]) Cards[i] = new TCard(AOwner);
    TCard* card = Cards[i];
    card->SetLeft(12 * i);
    card->SetTop(8 * i);
    card->SetTag(i);
    card->Suit = FaceSuit(i);
    card->Rank = FaceRank(i);
    card->PaintFace();
  }
}

void TTrump::HideAll() {
  for (int i = 0; i <= 51; ++i) Cards[i]->Hide();
}

void TTrump::SwapFaces(TCardNo I, TCardNo J) {
  const TSuit suit = Cards[I]->Suit;
  const TRank rank = Cards[I]->Rank;
  Cards[I]->Suit = Cards[J]->Suit;
  Cards[I]->Rank = Cards[J]->Rank;
  Cards[J]->Suit = suit;
  Cards[J]->Rank = rank;
  Cards[I]->PaintFace();
  Cards[J]->PaintFace();
}

void TTrump::SetFace(TCardNo K, TSuit Suit, TRank Rank) {
  Cards[K]->Suit = Suit;
  Cards[K]->Rank = Rank;
  Cards[K]->PaintFace();
}

void TTrump::Shuffle() {
  ShuffleDeck([this](int I, int J) { SwapFaces(I, J); });
}

void TTrump::SetMouseEvents(TMouseEvent MouseDown, TMouseEvent MouseUp, TMouseMoveEvent MouseMove) {
  for (int i = 0; i <= 51; ++i) Cards[i]->SetMouseEvents(MouseDown, MouseUp, MouseMove);
}
