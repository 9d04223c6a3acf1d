#include "GameRecordsU.h"

#include "Dialogs.h"
#include "GameTextsU.h"
#include "KeptTextU.h"
#include "Languages.h"
#include "SettingsU.h"
#include "System.h"

#include <algorithm>

// ---- The game on the table ----

long long TGameRecords::PlayingTimeMs() const { return PlayedBeforeMs + FClock.Ms(TPlayClock::TClock::now()); }

void TGameRecords::RunMoved(const TMove&) { FClock.Start(TPlayClock::TClock::now()); }

void TGameRecords::UsableChanged() { FClock.SetHeld(!FWindow.Usable(), TPlayClock::TClock::now()); }

TGameFigures TGameRecords::Figures() const {
  return {static_cast<long long>(FHistory.MovesMade()), PlayingTimeMs(), 4 - FTable.SuitsLeft};
}

bool TGameRecords::MayLeaveGame() { return !Counts() || AskGame(GameText(LeaveQuestionText)); }

void TGameRecords::GameLeaving() {
  if (Counts()) RecordGame(false, PlayingTimeMs());
}

void TGameRecords::GameStarted() {
  PlayedBeforeMs = 0;
  FClock.Reset();
  NewSerial();
  KeepGame();
}

void TGameRecords::GameEnded(bool Won) {
  FEnded = Figures();
  FRecord = Counts() && RecordGame(Won, FEnded.TimeMs);
}

// ---- Settings ----

void TGameRecords::ReadSettings() {
  TSettings s;
  ReadFile(FSettingsFile, [&s](const std::string& Text) { return ::ReadSettings(Text, s); });
  if (s.Width > 0) FWindow.SetRestoredClientSize(s.Width, s.Height);
  FWindow.SetMaximized(s.Maximized);
  FWindow.SetFullScreen(s.FullScreen);
  FMenuWinnableOnly->SetChecked(s.WinnableOnly);
  FMenuSound->SetChecked(s.Sound);
  ShowDeck(s.Deck);
}

void TGameRecords::KeepSettings() {
  const TPoint size = FWindow.RestoredClientSize();
  // The design size is kept as none: each start opens it as designed, fitted to a screen too small
  // for it.
  const bool designed = size.X == FWindow.ClientWidth() && size.Y == FWindow.ClientHeight();
  const TSettings s{designed ? 0 : size.X, designed ? 0 : size.Y, FWindow.Maximized(), FWindow.FullScreen(),
                    FMenuWinnableOnly->Checked(), FMenuSound->Checked(), ShownDeck()};
  try {
    FSettingsFile.Write(WriteSettings(s));
  } catch (const EInOutError&) {
  }
}

// ---- The kept game ----

TKeptGame TGameRecords::KeptState() const {
  TKeptGame kept;
  kept.Seed = RandSeed;
  kept.Serial = FGameSerial;
  for (int k = 0; k <= 51; ++k) kept.Deck[k] = FaceNumber(FTable.Card(k)->Suit, FTable.Card(k)->Rank);
  kept.InProgress = FTable.Playing;
  if (!kept.InProgress) return kept;
  kept.PlayingTimeMs = PlayingTimeMs();
  for (const TMoveRecord& move : FHistory.Records()) kept.Moves.push_back({move.From, move.Position, move.To});
  // A move whose suit is still falling is made: the fall is only its picture.
  kept.MovesMade = FHistory.MovesMade();
  int i = 0;
  for (const TControl* control : FTable.Host.Controls())
    if (const auto* card = dynamic_cast<const TCard*>(control)) kept.Order[i++] = card->Tag();
  return kept;
}

void TGameRecords::KeepGame() {
  if (!FTable.Trump || FTable.Replaying() || Application->Terminated()) return;
  if (!FGameWriter.OnError) FGameWriter.OnError = [this](const std::string&) { TellNotSaved(); };
  const TKeptGame kept = KeptState();
  if (Keepable(kept)) FGameWriter.Post(WriteKeptGame(kept));
}

void TGameRecords::Close() {
  const TFlagScope closing(FClosing);
  if (FTable.Falling && FTable.SuitsLeft == 1) {
    RecordGame(true, PlayingTimeMs());
    FTable.EndPlay();
  }
  KeepGame();
  KeepSettings();
  const std::optional<std::string> error = FGameWriter.Flush();
  if (!error && !FCloseNotSaved) return;
  ExitCode = 1;
  ShowMessage(FormatText(GameText(NotSavedAtCloseText), {TDataFile::Folder(), error ? *error : ""}));
}

bool TGameRecords::ReadKeptFiles() {
  const long long counted = ReadStatisticsFile().LastCounted;
  FLastSerial = counted;
  bool inProgress = false;
  ReadFile(FGameFile, [&](const std::string& Text) {
    TKeptGame kept;
    if (ReadKeptGame(Text, kept)) {
      FLastSerial = std::max(FLastSerial, kept.Serial);
      // A game the statistics count already ended, whatever stopped the program before the game's
      // file said so.
      if (kept.InProgress && kept.Serial != 0 && kept.Serial <= counted) kept.InProgress = false;
      if (RestoreGame(kept)) {
        inProgress = kept.InProgress;
        return true;
      }
    }
    ForgetTable();
    return false;
  });
  if (inProgress) FTable.Events.Restored();
  return inProgress;
}

// The kept game's moves are made again from its deal, as the player made them, each checked as
// a player's move is; then those taken back are taken back. False at the first that the rules
// refuse, or when the table would not be one a game can show.
bool TGameRecords::RestoreGame(const TKeptGame& Kept) {
  const TTable::TReplay replay(FTable);
  RandSeed = Kept.Seed;
  SetDeck(Kept.Deck);
  FGameSerial = Kept.Serial;
  if (!Kept.InProgress) return true;
  FTable.Rules.StartGame();
  // Nothing hears the deal while the game is replayed: the new game's clock and number are set
  // here, as they are for every deal.
  FHistory.Clear();
  GameStarted();
  for (const TKeptMove& move : Kept.Moves)
    if (!ReplayMove(move)) return false;
  for (std::size_t i = Kept.MovesMade; i < Kept.Moves.size(); ++i) FHistory.UndoMove();
  if (!InFrontOrder(Kept.Order)) return false;
  for (int i = 0; i <= 51; ++i) FTable.Card(Kept.Order[i])->BringToFront();
  PlayedBeforeMs = Kept.PlayingTimeMs;
  // The kept game's moves were not heard: its clock goes on from its first.
  if (!FHistory.Empty()) FClock.Start(TPlayClock::TClock::now());
  FGameSerial = Kept.Serial;
  if (FGameSerial == 0) NewSerial();
  return true;
}

void TGameRecords::SetDeck(const TArray<TCardNo, TCardNo>& Deck) {
  for (int k = 0; k <= 51; ++k) FTable.Trump->SetFace(k, FaceSuit(Deck[k]), FaceRank(Deck[k]));
}

// A game in progress never has all four suits cleared: the last one ends it.
bool TGameRecords::ReplayMove(const TKeptMove& Move) {
  if (Move.Position > FTable.ColumnCount[Move.From]) return false;
  FTable.Rules.SelectRun(FTable.Columns[Move.From][Move.Position]);
  if (!FTable.Picked) return false;
  const bool legal = FTable.Rules.CanDrop(Move.To) && Move.To != Move.From;
  if (legal) FHistory.Play(Move.To);
  FTable.Rules.ClearSelection();
  return legal && FTable.SuitsLeft > 0;
}

// Every card of a column in front of the card above it, as play leaves them.
bool TGameRecords::InFrontOrder(const TArray<TCardNo, TCardNo>& Order) const {
  TArray<TCardNo, int> depth;
  for (int i = 0; i <= 51; ++i) depth[Order[i]] = i;
  for (int c = 1; c <= 10; ++c)
    for (int p = 2; p <= FTable.ColumnCount[c]; ++p)
      if (depth[FTable.Columns[c][p]] < depth[FTable.Columns[c][p - 1]]) return false;
  return true;
}

// Back to the start of a run with nothing kept: the deck in its first order, the generator at
// its first state, the shower on.
void TGameRecords::ForgetTable() {
  RandSeed = 0;
  FHistory.Clear();
  FTable.ClearTable();
  FTable.Trump->CreateCards(&FTable.Host);
  FTable.Trump->HideAll();
}

// ---- Kept files that cannot be used, and writes that fail ----

bool TGameRecords::ReadFile(const TDataFile& File, const std::function<bool(const std::string& Text)>& Use) {
  std::optional<std::string> text;
  try {
    text = File.Read();
  } catch (const EInOutError&) {
    SetAside(File, std::nullopt);
    return false;
  }
  if (!text) return false;
  if (Use(*text)) return true;
  SetAside(File, *text);
  return false;
}

// Keeps the file refused as Refused (nothing: it could not be read) under a new name and tells
// the player where, unless it was written anew meanwhile.
void TGameRecords::SetAside(const TDataFile& File, const std::optional<std::string>& Refused) {
  std::optional<std::string> where;
  try {
    where = File.SetAside(Refused);
  } catch (const EInOutError&) {
    where = File.FileName();
  }
  if (where) TellSetAside(*where);
}

// Once the start-up is over.
void TGameRecords::TellSetAside(const std::string& Where) {
  FLater.Queue([Where] { ShowMessage(FormatText(GameText(SetAsideText), {Where})); });
}

void TGameRecords::TellNotSaved() {
  if (FClosing) {
    FCloseNotSaved = true;
    return;
  }
  if (FNotSavedTold) return;
  FNotSavedTold = true;
  ShowMessage(FormatText(GameText(NotSavedText), {TDataFile::Folder()}));
}

// ---- Statistics ----

// The kept statistics; none when there are none or they cannot be used.
TStatistics TGameRecords::ReadStatisticsFile() {
  TStatistics s;
  ReadFile(FStatisticsFile, [&s](const std::string& Text) { return ReadStatistics(Text, s); });
  return s;
}

bool TGameRecords::RecordGame(bool Won, long long TimeMs) {
  const long long moves = static_cast<long long>(FHistory.MovesMade());
  const long long serial = FGameSerial;
  bool record = false;
  UpdateStatistics([&](TStatistics& S) {
    record = Won && S.IsRecord(TimeMs, moves);
    if (Won) S.AddWin(TimeMs, moves);
    else S.AddLoss();
    S.LastCounted = std::max(S.LastCounted, serial);
  });
  return record;
}

// Read, changed and written while no other copy of the program can do the same. A lock that was
// not a file is set aside, told, and the change made under a new one.
void TGameRecords::UpdateStatistics(const std::function<void(TStatistics& S)>& Change) {
  for (int attempt = 1;; ++attempt) {
    try {
      FStatisticsFile.Locked([&] {
        TStatistics s = ReadStatisticsFile();
        Change(s);
        FStatisticsFile.Write(WriteStatistics(s));
      });
      return;
    } catch (const ELockSetAside& e) {
      TellSetAside(e.Where());
      if (attempt == 2) return TellNotSaved();
    } catch (const EInOutError&) {
      return TellNotSaved();
    }
  }
}

void TGameRecords::NewSerial() {
  FLastSerial = std::min(FLastSerial + 1, MaxSerial);
  FGameSerial = FLastSerial;
}

void TGameRecords::ShowStatistics() {
  const TStatistics statistics = ReadStatisticsFile();
  const std::string text = "\r" + StatisticsText(statistics) + "\r";
  if (MessageDlgButtons(text, {Translate("Game", "OK"), Translate("Game", "リセット")}, 0, 0, TMsgDlgType::mtInformation,
                        StatisticsSpoken(statistics)) != 1)
    return;
  if (!AskGame(GameText(ResetQuestionText))) return;
  UpdateStatistics([](TStatistics& S) { S.Reset(); });
}
