#include "DropMarksU.h"

#include "TableLayoutU.h"

#include <algorithm>

namespace {
// How far the frames reach out round the card they frame, their dark outer line included.
constexpr int TakesWidth = 4;
constexpr int ChosenWidth = 6;
// Round the keyboard's cursor frame, no farther out than the gap between two columns.
constexpr int ChosenByKeysWidth = 8 - FocusFrameWidth;

TRect Inflated(const TRect& R, int By) { return {R.Left - By, R.Top - By, R.Right + By, R.Bottom + By}; }
}  // namespace

// The drag steps come to the cards' own handler, which moves the run; the marks look after it.
void TDropMarks::DeckMade() {
  for (int k = 0; k <= 51; ++k) {
    TCard* card = FTable.Card(k);
    card->OnMouseMove = [this, moved = card->OnMouseMove](TObject* Sender, TShiftState Shift, int X, int Y) {
      if (moved) moved(Sender, Shift, X, Y);
      Dragged();
    };
  }
}

void TDropMarks::RunPicked(TCardNo First, bool ByKeys) {
  FHeld = true;
  // Picked up where the cursor is, or where the pointer pressed it: its own column.
  Show(ByKeys ? int(FTable.CardPlace[First].Column) : NearestColumn());
}

void TDropMarks::CursorOn(TColumnNo C) {
  if (FHeld && FTable.KeyPicked) Show(C);
}

void TDropMarks::Dragged() {
  if (!FHeld || !FTable.Picked || FTable.KeyPicked) return;
  const int chosen = NearestColumn();
  if (chosen != FChosen) Show(chosen);
  SeeThrough();
}

void TDropMarks::Follow() {
  if (FHeld && FTable.Picked) Show(FChosen);
  else Hide();
}

int TDropMarks::NearestColumn() const { return std::min(FTable.Card(FTable.PickedCard)->Left() / 80 + 1, 10); }

TRect TDropMarks::Target(TColumnNo C) const {
  const int count = FTable.ColumnCount[C];
  if (count == 0) return FLayout.Look.MarkOf(C);
  return Bounds(ColumnLeft(C), FLayout.CardTop(C, count), CardWidth, CardHeight);
}

TDropMarks::TFrame& TDropMarks::FrameOf(TColumnNo C) {
  TFrame& frame = FFrames[C - 1];
  if (!frame.Edge) {
    // The window owns them, as it owns the cards.
    for (TShape** shape : {&frame.Edge, &frame.Band}) {
      *shape = new TShape(&FTable.Host);
      (*shape)->SetVisible(false);
      (*shape)->SetParent(&FTable.Host);
    }
    frame.Edge->SetPenColor(EdgeColour);
  }
  return frame;
}

void TDropMarks::Show(int Chosen) {
  FChosen = Chosen;
  const TColumnNo own = FTable.CardPlace[FTable.PickedCard].Column;
  for (int c = 1; c <= 10; ++c) {
    TFrame& frame = FrameOf(c);
    if (c == own || !FTable.Rules.CanDrop(c)) {
      frame.Edge->Hide();
      frame.Band->Hide();
      continue;
    }
    const bool chosen = c == Chosen;
    // The keyboard's cursor frame lies round the chosen card already: the band goes round it.
    const bool byKeys = chosen && FTable.KeyPicked;
    const int width = byKeys ? ChosenByKeysWidth : chosen ? ChosenWidth : TakesWidth;
    const TRect inner = Inflated(Target(c), byKeys ? FocusFrameWidth : 0);
    const TRect outer = Inflated(inner, width);
    frame.Edge->SetPenWidth(width);
    frame.Edge->SetBounds(outer.Left, outer.Top, outer.Width(), outer.Height());
    frame.Band->SetPenColor(chosen ? ChosenColour : TakesColour);
    frame.Band->SetPenWidth(width - 1);
    frame.Band->SetBounds(outer.Left + 1, outer.Top + 1, outer.Width() - 2, outer.Height() - 2);
    for (TShape* shape : {frame.Edge, frame.Band}) {
      shape->Show();
      shape->BringToFront();
    }
  }
  // In front of the other cards, behind the held run: a frame drawn across the run would read as
  // the edge of a card lying over it.
  for (int p = FTable.CardPlace[FTable.PickedCard].Position; p <= FTable.ColumnCount[own]; ++p)
    FTable.CardAt(own, p)->BringToFront();
}

void TDropMarks::Hide() {
  FHeld = false;
  FChosen = 0;
  for (const TFrame& frame : FFrames)
    for (TShape* shape : {frame.Edge, frame.Band})
      if (shape) shape->Hide();
  Solid();
}

void TDropMarks::SeeThrough() {
  const TCardPlace place = FTable.CardPlace[FTable.PickedCard];
  const TRect target = FChosen != 0 && FChosen != place.Column && FTable.Rules.CanDrop(FChosen) ? Target(FChosen) : TRect{};
  bool over = false;
  for (int p = place.Position; p <= FTable.ColumnCount[place.Column]; ++p)
    over = over || !IntersectRect(FTable.CardAt(place.Column, p)->DrawnRect(), target).IsEmpty();
  if (over == FSeeThrough) return;
  FSeeThrough = over;
  for (int p = place.Position; p <= FTable.ColumnCount[place.Column]; ++p)
    FTable.CardAt(place.Column, p)->SetOpacity(over ? HeldOpacity : 1);
}

// Whatever the table did since, no card stays see-through.
void TDropMarks::Solid() {
  if (!FSeeThrough || !FTable.Trump) return;
  FSeeThrough = false;
  for (int k = 0; k <= 51; ++k) FTable.Card(k)->SetOpacity(1);
}
