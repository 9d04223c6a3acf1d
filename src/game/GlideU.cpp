/*
 * Shows cards away from their slots through a draw offset, while Left and Top already hold the
 * final place. Placed marks a card as pending and holds it at its old spot; the table event that
 * follows calls Begin, which gives the pending cards in the columns a start and a duration. Frame
 * then shrinks the offsets until no card flies and stops the timer. Placed must therefore come
 * before the event.
 */
#include "GlideU.h"

#include <algorithm>
#include <cmath>

void TGlide::SetSpeed(TGlideSpeed Value) {
  Finish();
  FSpeed = Value;
}

void TGlide::Placed(TCardNo K, std::optional<TPoint> From) {
  TFlight& f = FFlights[K];
  TCard* card = FTable.Card(K);
  const TPoint to{card->Left(), card->Top()};
  if (FSpeed == TGlideSpeed::gsNone || FTable.Replaying() || !From || *From == to) {
    f = {};
    card->SetDrawOffset({});
    return;
  }
  f.Pending = true;
  f.Flying = false;
  f.From = *From;
  // A card drawn at (100, 50) whose slot is (300, 200) gets (-200, -150), so it seems not to have
  // moved until Begin.
  card->SetDrawOffset({From->X - to.X, From->Y - to.Y});
}

void TGlide::Finish() {
  for (int k = 0; k <= 51; ++k) {
    if (FFlights[k].Pending || FFlights[k].Flying) FTable.Card(k)->SetDrawOffset({});
    FFlights[k] = {};
  }
  FTimer.SetEnabled(false);
}

void TGlide::RunPicked(TCardNo, bool ByKeys) {
  Finish();
  FHeldByMouse = !ByKeys;
}

void TGlide::RunPutBack(TCardNo, bool) {
  Begin(TKind::gkPutBack);
  FHeldByMouse = false;
}

void TGlide::ColumnsChanged() {
  // The flag lasts for one change: a mouse drop gets the short settle, and the next change is an
  // ordinary move again.
  Begin(FHeldByMouse ? TKind::gkSettle : TKind::gkMove);
  FHeldByMouse = false;
}

void TGlide::Dealt() { Begin(TKind::gkDeal); }

TPoint TGlide::DealFrom() const {
  return {(FImageTable->Width() - FTable.Card(0)->Width()) / 2, FImageTable->Height()};
}

// Column by column, each column's cards from the first: a run's first card leads.
void TGlide::Begin(TKind Kind) {
  if (FSpeed == TGlideSpeed::gsNone || !FTable.Trump) return;
  const bool deal = Kind == TKind::gkDeal;
  FTimer.SetEnabled(true);
  const long long now = FTimer.ElapsedMs();
  for (int c = 1; c <= 10; ++c) {
    int first = 0, count = 0;
    for (int p = 1; p <= FTable.ColumnCount[c]; ++p) {
      TFlight& f = FFlights[FTable.Columns[c][p]];
      if (deal) {
        f.From = DealFrom();
        f.Pending = true;
      }
      if (!f.Pending) continue;
      if (count++ == 0) first = p;
    }
    // p needs no bound of its own: the first pass counted the pending cards from first on, and i
    // counts them off.
    for (int p = first, i = 0; i < count; ++p) {
      const TCardNo k = FTable.Columns[c][p];
      TFlight& f = FFlights[k];
      if (!f.Pending) continue;
      const TCard* card = FTable.Card(k);
      int duration = 0;
      long long delay = 0;
      switch (Kind) {
        case TKind::gkDeal:
          duration = Times.DealCard;
          // The fourth card of column 3 starts after 2 * 45 + 3 * 8 = 114 ms, halved at the fast
          // speed.
          delay = (c - 1) * Times.DealColumn + (p - 1) * Times.DealInColumn;
          break;
        case TKind::gkPutBack: duration = Times.PutBack; break;
        case TKind::gkSettle: duration = Times.Settle; break;
        case TKind::gkMove: {
          // Farther goes a little longer, so that every move reads at about the same speed.
          const double way = std::hypot(f.From.X - card->Left(), f.From.Y - card->Top());
          const double share = std::min(1.0, way / FImageTable->Width());
          duration = Times.MoveShortest + int(std::lround((Times.MoveLongest - Times.MoveShortest) * share));
          // Four cards start 10 ms apart; thirteen share the 60 ms limit, 5 ms apart. A single
          // card is kept out, as count - 1 would divide by zero.
          if (count > 1) delay = std::min(Times.RunSpread, 10 * (count - 1)) * i / (count - 1);
          break;
        }
      }
      f.Pending = false;
      f.Flying = true;
      f.StartMs = now + Scaled(int(delay));
      // At least 1, because Draw divides by it.
      f.DurationMs = std::max(1, Scaled(duration));
      Draw(k, now);
      ++i;
    }
  }
  if (!Flying()) FTimer.SetEnabled(false);
}

bool TGlide::Flying() const {
  return std::any_of(FFlights.begin(), FFlights.end(), [](const TFlight& F) { return F.Flying; });
}

void TGlide::Frame() {
  const long long now = FTimer.ElapsedMs();
  for (int k = 0; k <= 51; ++k)
    if (FFlights[k].Flying) Draw(k, now);
  if (!Flying()) FTimer.SetEnabled(false);
}

// Eased out: quick from the start, slowing into the slot.
void TGlide::Draw(TCardNo K, long long NowMs) {
  TFlight& f = FFlights[K];
  TCard* card = FTable.Card(K);
  // Before a delayed start the share is negative and clamped to 0, which holds the card at From.
  const double u = std::clamp(double(NowMs - f.StartMs) / f.DurationMs, 0.0, 1.0);
  if (u >= 1) {
    f = {};
    card->SetDrawOffset({});
    return;
  }
  // At half the time, 0.5 cubed = 0.125 of the way is left: 25 of 200 pixels.
  const double left = std::pow(1 - u, 3);
  card->SetDrawOffset(
      {int(std::lround((f.From.X - card->Left()) * left)), int(std::lround((f.From.Y - card->Top()) * left))});
}
