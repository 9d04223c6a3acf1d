// The sound cues: a short sound for what happens on the table (a run picked up, dropped, put
// back or refused, a suit cleared, the deal, a game won or given up, the hint shown), while 効果音
// is checked in the table's menu. The cues are the program's own, synthesised by tools/soundgen.
// Every cue only repeats what is shown and said; nothing is lost with them off.
#pragma once

#include "ExtCtrls.h"
#include "GameEventsU.h"
#include "Menus.h"
#include "Sounds.h"

#include <memory>

class TSoundCues : public TGameListener {
public:
  explicit TSoundCues(TMenuItem* const& MenuSound, std::unique_ptr<TSoundPlayer> Player = std::make_unique<TSoundPlayer>());

  bool On() const { return FMenuSound->Checked(); }
  // Once on, the cues are loaded LoadDelayMs later, so that neither the window's start, which
  // ends with its first paint, nor the choice in the menu waits for the sound system. A cue
  // asked for sooner loads what it needs at once.
  void Prepare();
  static constexpr int LoadDelayMs = 500;
  // Off: every cue and stream let go.
  void Silence();

  void Dealt() override;
  void Restored() override { Prepare(); }
  void RunPicked(TCardNo First, bool ByKeys) override;
  void RunPutBack(TCardNo First, bool ByKeys) override;
  void MoveRefused(const TRefusal& Why) override;
  void RunMoved(const TMove& Move) override;
  // The shower's first tick, as the window starts.
  void ColumnsChanged() override { Prepare(); }
  void SuitFalling(TColumnNo Column) override;
  void GameEnded(bool Won) override;
  void HintShown(const TMove& Move) override;

private:
  void Cue(const char* Name);
  void LoadTimerTimer(TObject* Sender);

  TMenuItem* const& FMenuSound;
  std::unique_ptr<TSoundPlayer> FPlayer;
  bool FPrepared = false;
  // A run let go where it may not go is put back by the same release: its refusal is its cue.
  bool FDropRefused = false;
  TTimer FLoadTimer{nullptr};
};
