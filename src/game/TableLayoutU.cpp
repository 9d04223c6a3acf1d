/*
 * Paints the table with its column marks and puts card controls where the table's fields say they
 * lie. A card's top follows from its position and its column's spacing, which is worked out afresh
 * from the column's card count at each call. Place and PlaceColumn note where a card was drawn
 * before moving it, then hand that point to Glide.
 */
#include "TableLayoutU.h"

#include "ColumnSpacingU.h"

int TTableLook::MarkAt(int X, int Y) const {
  for (int c = 1; c <= 10; ++c)
    if (MarkOf(c).Contains(X, Y)) return c;
  return 0;
}

namespace {
// Red lies in the lowest byte: Rgb(0x1E, 0x6B, 0x35) is 0x356B1E.
constexpr TColor Rgb(int R, int G, int B) { return TColor(R | G << 8 | B << 16); }

// A frame a pixel wide just inside R, its corner pixels left out so that it reads as rounded.
void Frame(TCanvas& Canvas, const TRect& R, TColor Color) {
  // Right and Bottom lie just outside a rectangle, hence the - 1 for the last row and column of
  // pixels.
  Canvas.Brush.Color = Color;
  Canvas.FillRect({R.Left + 1, R.Top, R.Right - 1, R.Top + 1});
  Canvas.FillRect({R.Left + 1, R.Bottom - 1, R.Right - 1, R.Bottom});
  Canvas.FillRect({R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1});
  Canvas.FillRect({R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1});
}
}  // namespace

TTableLook LookOf(TTableColours Colours) {
  TTableLook look;
  // The defaults of TTableLook are the teal table, with solid marks.
  if (Colours == TTableColours::Teal) return look;
  look.Outlined = true;
  switch (Colours) {
    case TTableColours::Green:
      look.Table = Rgb(0x1E, 0x6B, 0x35);
      look.Mark = Rgb(0x6C, 0xB0, 0x7E);
      look.Inner = Rgb(0x3C, 0x8A, 0x53);
      break;
    case TTableColours::Navy:
      look.Table = Rgb(0x1C, 0x2A, 0x4F);
      look.Mark = Rgb(0x74, 0x88, 0xB8);
      look.Inner = Rgb(0x43, 0x55, 0x82);
      break;
    default:
      look.Table = Rgb(0x5A, 0x5E, 0x62);
      look.Mark = Rgb(0xB0, 0xB4, 0xB8);
      look.Inner = Rgb(0x84, 0x88, 0x8C);
      break;
  }
  return look;
}

void TTableLayout::Paint() const {
  TCanvas& canvas = FImageTable->Canvas();
  canvas.Brush.Color = Look.Table;
  canvas.FillRect(canvas.ClipRect());
  for (const TRect& mark : Look.Marks) {
    if (!Look.Outlined) {
      canvas.Brush.Color = Look.Mark;
      canvas.FillRect(mark);
      continue;
    }
    Frame(canvas, mark, Look.Mark);
    // One pixel further in on each side, so the two tones lie next to each other.
    Frame(canvas, {mark.Left + 1, mark.Top + 1, mark.Right - 1, mark.Bottom - 1}, Look.Inner);
  }
}

void TTableLayout::ShowTable(TTableColours Colours) {
  FShown = Colours;
  Look = LookOf(Colours);
  // Settings are read before the window's controls exist; the table is painted as it shows.
  if (FImageTable) Paint();
}

int TTableLayout::Spacing(TColumnNo C) const {
  return ColumnSpacing(FTable.ColumnCount[C], ColumnTop, FImageTable->Height(), CardHeight);
}

// Positions count from 1: with a spacing of 20 the third card's top is 30 + 2 * 20 = 70.
int TTableLayout::CardTop(TColumnNo C, int P) const { return ColumnTop + (P - 1) * Spacing(C); }

namespace {
// A hidden card was drawn nowhere, so it has no point to start from.
std::optional<TPoint> Drawn(const TCard* Card) {
  if (!Card->Visible()) return std::nullopt;
  return TPoint{Card->DrawnRect().Left, Card->DrawnRect().Top};
}
}  // namespace

void TTableLayout::Place(TCardNo K) {
  const TCardPlace place = FTable.CardPlace[K];
  TCard* card = FTable.Card(K);
  // Must be read before SetBounds, which changes where the card lies.
  const std::optional<TPoint> from = Drawn(card);
  // Top and left at once, so that only the card's old and new places repaint.
  card->SetBounds(ColumnLeft(place.Column), CardTop(place.Column, place.Position), card->Width(), card->Height());
  card->SetVisible(true);
  Glide.Placed(K, from);
}

void TTableLayout::PlaceColumn(TColumnNo C) {
  for (int p = 1; p <= FTable.ColumnCount[C]; ++p) {
    TCard* card = FTable.CardAt(C, p);
    const std::optional<TPoint> from = Drawn(card);
    // A card already at its height is neither moved nor reported to Glide. Only the top is set, so
    // the cards must already stand in their column's slot.
    if (card->Top() == CardTop(C, p)) continue;
    card->SetTop(CardTop(C, p));
    Glide.Placed(card->Tag(), from);
  }
}
