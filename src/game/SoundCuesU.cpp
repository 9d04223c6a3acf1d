/*
 * Turns game events into cue names and plays them through FPlayer while the menu item is checked.
 * Prepare starts a one-shot timer whose tick loads every listed cue, and Silence undoes that.
 * FDropRefused carries a refused drop over to the put-back that follows.
 */
#include "SoundCuesU.h"

#include <string>
#include <vector>

namespace {

const char* const CueNames[] = {"pick", "drop", "put-back", "refusal", "suit-cleared", "deal", "win", "given-up", "hint"};

std::string CuePath(const char* Name) { return std::string(":/sounds/") + Name + ".wav"; }

}  // namespace

TSoundCues::TSoundCues(TMenuItem* const& MenuSound, std::unique_ptr<TSoundPlayer> Player)
    : FMenuSound(MenuSound), FPlayer(std::move(Player)) {
  FLoadTimer.SetEnabled(false);
  FLoadTimer.SetInterval(LoadDelayMs);
  FLoadTimer.OnTimer = Method(this, &TSoundCues::LoadTimerTimer);
}

void TSoundCues::Prepare() {
  if (FPrepared || !On()) return;
  FPrepared = true;
  FLoadTimer.SetEnabled(true);
}

void TSoundCues::LoadTimerTimer(TObject*) {
  FLoadTimer.SetEnabled(false);
  std::vector<std::string> paths;
  for (const char* name : CueNames) paths.push_back(CuePath(name));
  // The sound may have been switched off during the delay.
  if (On()) FPlayer->Load(paths);
}

void TSoundCues::Silence() {
  FLoadTimer.SetEnabled(false);
  FPlayer->Unload();
  // Lets a later Prepare load the cues again.
  FPrepared = false;
}

void TSoundCues::Cue(const char* Name) {
  FDropRefused = false;
  if (On()) FPlayer->Play(CuePath(Name));
}

void TSoundCues::Dealt() { Cue("deal"); }
void TSoundCues::RunPicked(TCardNo, bool) { Cue("pick"); }

void TSoundCues::RunPutBack(TCardNo, bool ByKeys) {
  // A mouse put-back right after a refused drop adds no second cue; one by keys does.
  if (ByKeys || !FDropRefused) Cue("put-back");
  FDropRefused = false;
}

void TSoundCues::MoveRefused(const TRefusal& Why) {
  Cue("refusal");
  // Set after Cue, which clears it.
  FDropRefused = Why.Reason == TRefusalReason::rrCannotDrop;
}

void TSoundCues::RunMoved(const TMove&) { Cue("drop"); }
void TSoundCues::SuitFalling(TColumnNo) { Cue("suit-cleared"); }
void TSoundCues::GameEnded(bool Won) { Cue(Won ? "win" : "given-up"); }
void TSoundCues::HintShown(const TMove&) { Cue("hint"); }
