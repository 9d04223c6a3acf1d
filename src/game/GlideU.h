// Moves that the eye can follow. The rules place a card at once; the card is then drawn on its way
// there from where it was drawn, along a short eased path, until it lies where it already is. A
// deal lays the cards out column by column. Nothing waits for a glide: any key or press, and any
// new change of the table, finishes every glide at once first, and what is kept, counted and said
// follows the table, never the picture.
#pragma once

#include "ExtCtrls.h"
#include "FrameTimer.h"
#include "GameEventsU.h"
#include "TableU.h"

#include <array>
#include <optional>

enum class TGlideSpeed { gsNormal, gsFast, gsNone };

// How long each kind of glide takes at the normal speed, in milliseconds.
struct TGlideTimes {
  int MoveShortest = 150;  // a run sent across one column
  int MoveLongest = 220;   // and across the table
  int RunSpread = 60;      // between the first card's start and the last's, in a long run
  int PutBack = 120;
  int Settle = 80;         // a dropped run into its slot
  int DealCard = 150;
  int DealColumn = 45;     // between the starts of neighbouring columns
  int DealInColumn = 8;    // between the cards of a column
};

class TGlide : public TGameListener {
public:
  TGlide(const TTable& Table, TImage* const& ImageTable) : FTable(Table), FImageTable(ImageTable) {
    FTimer.OnFrame = [this] { Frame(); };
  }

  TGlideSpeed Speed() const { return FSpeed; }
  void SetSpeed(TGlideSpeed Value);
  static constexpr TGlideTimes Times{};

  // Card K now lies at its place; it was drawn with its top left at From until now, or nowhere
  // when it was hidden.
  void Placed(TCardNo K, std::optional<TPoint> From);
  // Every card drawn where it lies, at once.
  void Finish();
  // A card is on its way, or waits to start.
  bool Running() const { return FTimer.Enabled(); }

  void PlayerInput() override { Finish(); }
  void TableChanging() override { Finish(); }
  void GameLeaving() override { Finish(); }
  void GameEnded(bool) override { Finish(); }
  void HintShown(const TMove&) override { Finish(); }
  void Restored() override { Finish(); }
  void RunPicked(TCardNo, bool ByKeys) override;
  void RunPutBack(TCardNo, bool) override;
  void ColumnsChanged() override;
  void Dealt() override;

private:
  enum class TKind { gkMove, gkPutBack, gkSettle, gkDeal };
  struct TFlight {
    bool Pending = false;  // placed, drawn where it was, its glide not begun
    bool Flying = false;
    TPoint From;           // where its top left was drawn as it was placed
    long long StartMs = 0;  // on the timer's count; a start to come holds it at From
    int DurationMs = 0;
  };

  // The cards placed since the last change start gliding, each as the kind of change says.
  void Begin(TKind Kind);
  void Frame();
  // Draws the card at its share of the way from From to its place; once there, its flight ends.
  void Draw(TCardNo K, long long NowMs);
  bool Flying() const;
  int Scaled(int Ms) const { return FSpeed == TGlideSpeed::gsFast ? Ms / 2 : Ms; }
  TPoint DealFrom() const;

  const TTable& FTable;
  TImage* const& FImageTable;
  TGlideSpeed FSpeed = TGlideSpeed::gsNormal;
  std::array<TFlight, 52> FFlights{};
  // The picked run is held by the mouse: a drop settles from where it was let go.
  bool FHeldByMouse = false;
  TFrameTimer FTimer;
};
