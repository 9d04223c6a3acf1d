#include "GameRecordsU.h"

#include "DealNamesU.h"
#include "Dialogs.h"
#include "GameListU.h"
#include "GameTextsU.h"
#include "KeptTextU.h"
#include "Languages.h"
#include "SettingsU.h"
#include "System.h"
#include "WidgetLook.h"

#include <algorithm>
#include <utility>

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

void TGameRecords::Dealt() {
  if (FDealNumber != 0 && !IsNumberedDeal(FDealNumber, FTable.Faces())) NameDeal(0);
  GameStarted();
}

std::string TGameRecords::DealName() const {
  return FDealNumber != 0 ? std::to_string(FDealNumber) : DealCode(FTable.Faces());
}

void TGameRecords::Helped() {
  if (FHelped) return;
  FHelped = true;
  // The writer has this game, so the mark is one line appended; otherwise the next keep writes the
  // game whole, marked.
  if (FTable.Playing && FHanded.Playing && FHanded.Serial == FGameSerial && !Application->Terminated())
    FGameWriter.Helped();
}

void TGameRecords::GameStarted() {
  PlayedBeforeMs = 0;
  FClock.Reset();
  FHelped = false;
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
  FLayout.ShowTable(s.Table);
  SetDesktopLook(s.DesktopLook);
  VerdictItem()->SetChecked(s.ShowVerdict);
  FGlideChoice = s.Animation;
  FDesktopAnimations = std::make_unique<TDesktopAnimations>([this](bool On) {
    FDesktopAnimates = On;
    ApplyGlideSpeed();
  });
  ApplyGlideSpeed();
}

void TGameRecords::ChooseGlideSpeed(TGlideSpeed Speed) {
  FGlideChoice = 1 + int(Speed);
  ApplyGlideSpeed();
  KeepSettings();
}

void TGameRecords::ApplyGlideSpeed() {
  if (FGlideChoice > 0) FGlide.SetSpeed(TGlideSpeed(FGlideChoice - 1));
  else FGlide.SetSpeed(FDesktopAnimates ? TGlideSpeed::gsNormal : TGlideSpeed::gsNone);
}

void TGameRecords::KeepSettings() {
  const TPoint size = FWindow.RestoredClientSize();
  // The design size is kept as none: each start opens it as designed, fitted to a screen too small
  // for it.
  const bool designed = size.X == FWindow.ClientWidth() && size.Y == FWindow.ClientHeight();
  const TSettings s{designed ? 0 : size.X, designed ? 0 : size.Y, FWindow.Maximized(), FWindow.FullScreen(),
                    FMenuWinnableOnly->Checked(), FMenuSound->Checked(), ShownDeck(),
                    VerdictItem()->Checked(), FLayout.ShownTable(), FGlideChoice, DesktopLook()};
  try {
    FSettingsFile.Write(WriteSettings(s));
  } catch (const EInOutError&) {
  }
}

TMenuItem* TGameRecords::VerdictItem() const { return static_cast<TMenuItem*>(FWindow.FindComponent("MenuVerdict")); }

// ---- The kept game ----

TArray<TCardNo, TCardNo> TGameRecords::CardOrder() const {
  TArray<TCardNo, TCardNo> order;
  int i = 0;
  for (const TControl* control : FTable.Host.Controls())
    if (const auto* card = dynamic_cast<const TCard*>(control)) order[i++] = card->Tag();
  return order;
}

TKeptGame TGameRecords::KeptState() const {
  TKeptGame kept;
  kept.Seed = RandSeed;
  kept.Serial = FGameSerial;
  kept.DealNumber = FDealNumber;
  kept.DayDeal = FDayDeal;
  for (int k = 0; k <= 51; ++k) kept.Deck[k] = FaceNumber(FTable.Card(k)->Suit, FTable.Card(k)->Rank);
  kept.InProgress = FTable.Playing;
  if (!kept.InProgress) return kept;
  kept.PlayingTimeMs = PlayingTimeMs();
  kept.Moves.reserve(FHistory.Records().size());
  for (const TMoveRecord& move : FHistory.Records()) kept.Moves.push_back({move.From, move.Position, move.To});
  // A move whose suit is still falling is made: the fall is only its picture.
  kept.MovesMade = FHistory.MovesMade();
  kept.Helped = FHelped;
  kept.Order = CardOrder();
  return kept;
}

void TGameRecords::KeepWhole() {
  TKeptGame kept = KeptState();
  if (!Keepable(kept)) return;
  FHanded = {kept.InProgress, FGameSerial, kept.MovesMade, kept.Moves.size()};
  FGameWriter.Whole(std::move(kept));
}

void TGameRecords::KeepGame(bool TimeNow) {
  if (!FTable.Trump || FTable.Replaying() || Application->Terminated()) return;
  if (!FGameWriter.OnError) FGameWriter.OnError = [this](const std::string&) { TellNotSaved(); };
  const std::size_t made = FHistory.MovesMade();
  const std::size_t count = FHistory.Records().size();
  if (!FTable.Playing || !FHanded.Playing || FHanded.Serial != FGameSerial) return KeepWhole();
  if (made > std::size_t(MaxKeptMoves)) return;
  // One step from what the writer has: a move made (or the last one taken back made again,
  // which is the same), a move taken back, a move made again.
  std::optional<TKeptStep> step;
  if (made == FHanded.Made + 1 && count == made) {
    const TMoveRecord& move = FHistory.Records()[made - 1];
    step = TKeptStep{TKeptStepKind::ksMove, {move.From, move.Position, move.To}};
  } else if (made + 1 == FHanded.Made && count == FHanded.Count) {
    step = TKeptStep{TKeptStepKind::ksUndo};
  } else if (made == FHanded.Made + 1 && count == FHanded.Count) {
    step = TKeptStep{TKeptStepKind::ksRedo};
  } else if (made != FHanded.Made || count != FHanded.Count) {
    return KeepWhole();
  }
  if (step) FGameWriter.Step(*step, PlayingTimeMs(), CardOrder());
  else FGameWriter.Time(PlayingTimeMs(), TimeNow);
  FHanded.Made = made;
  FHanded.Count = count;
}

void TGameRecords::Close() {
  const TFlagScope closing(FClosing);
  if (FTable.Falling && FTable.SuitsLeft == 1) {
    RecordGame(true, PlayingTimeMs());
    FTable.EndPlay();
  }
  KeepGame(true);
  if (!FUnwritten.empty()) WriteUnwritten();
  KeepSettings();
  const std::optional<std::string> error = FGameWriter.Flush();
  if (!error && !FCloseNotSaved) return;
  ExitCode = 1;
  ShowMessage(FormatText(GameText(NotSavedAtCloseText), {TDataFile::Folder(), error ? *error : ""}));
}

void TGameRecords::ReadKeptFiles() {
  ReadSettings();
  const long long counted = ReadStatisticsFile().LastCounted;
  FLastSerial = counted;
  ReadFile(FGameFile, [&](const std::string& Text) {
    TKept kept;
    if (!ReadKeptGame(Text, kept.Game)) return false;
    FLastSerial = std::max(FLastSerial, kept.Game.Serial);
    // A game the statistics count already ended, whatever stopped the program before the game's
    // file said so.
    if (kept.Game.InProgress && kept.Game.Serial != 0 && kept.Game.Serial <= counted) kept.Game.InProgress = false;
    if (kept.Game.InProgress && !ReplayKeptGame(kept.Game, kept.Table)) return false;
    kept.Appendable = kept.Game.InProgress && !kept.Game.OlderVersion && kept.Game.Serial != 0 && Text.back() == '\n';
    FKeptRead = std::move(kept);
    return true;
  });
}

void TGameRecords::DeckMade() {
  const std::optional<TKept> read = std::exchange(FKeptRead, std::nullopt);
  // With nothing kept, the generator's first state and the deck in its first order.
  RandSeed = read ? read->Game.Seed : 0;
  if (!read || !read->Game.InProgress) {
    if (read) SetDeck(read->Game.Deck);
    FGameSerial = read ? read->Game.Serial : 0;
    if (read) NameDeal(read->Game.DealNumber, read->Game.DayDeal);
    // Between games the cards are hidden, as the shower keeps them, on the table's colour.
    FLayout.Paint();
    FTable.Trump->HideAll();
    return;
  }
  TKept kept = std::move(*read);
  {
    const TTable::TReplay replay(FTable);
    SetDeck(kept.Game.Deck);
    FTable.Rules.StartGame();
    // Nothing hears the deal while the game is put back: the new game's clock and number are set
    // here, as they are for every deal.
    GameStarted();
    PutOnTable(kept.Table);
    PlayedBeforeMs = kept.Game.PlayingTimeMs;
    // The kept game's moves were not heard: its clock goes on from its first.
    if (!FHistory.Empty()) FClock.Start(TPlayClock::TClock::now());
    FGameSerial = kept.Game.Serial;
    if (FGameSerial == 0) NewSerial();
    NameDeal(kept.Game.DealNumber, kept.Game.DayDeal);
    FHelped = kept.Game.Helped;
  }
  // A file of an earlier version, or one given its number now, is written whole before anything
  // is counted (RecordGame waits for it).
  if (kept.Appendable) {
    for (const TKeptStep& step : kept.Game.Steps) kept.Game.Apply(step);
    kept.Game.Order = CardOrder();
    FHanded = {true, FGameSerial, kept.Game.MovesMade, kept.Game.Moves.size()};
    const std::size_t steps = kept.Game.Steps.size();
    kept.Game.Steps.clear();
    FGameWriter.Adopt(std::move(kept.Game), steps);
  } else {
    KeepWhole();
  }
  FTable.Events.Restored();
}

void TGameRecords::PutOnTable(TReplayedGame& Game) {
  for (int c = 1; c <= 10; ++c) {
    FTable.SetColumnCount(c, 0);
    for (int p = 1; p <= Game.ColumnCount[c]; ++p) FTable.Rules.AppendCard(c, Game.Columns[c][p]);
  }
  // The cards of the suits cleared, fallen off the table.
  TArray<TCardNo, bool> onTable;
  for (int c = 1; c <= 10; ++c)
    for (int p = 1; p <= Game.ColumnCount[c]; ++p) onTable[Game.Columns[c][p]] = true;
  for (int k = 0; k <= 51; ++k)
    if (!onTable[k]) FTable.Card(k)->Hide();
  FTable.SetSuitsLeft(Game.SuitsLeft);
  FHistory.Assign(std::move(Game.Records), Game.MovesMade);
  for (int i = 0; i <= 51; ++i) FTable.Card(Game.Order[i])->BringToFront();
}

void TGameRecords::SetDeck(const TArray<TCardNo, TCardNo>& Deck) {
  for (int k = 0; k <= 51; ++k) FTable.Trump->SetFace(k, FaceSuit(Deck[k]), FaceRank(Deck[k]));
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
  // The game's number is on the disk before the statistics count it, so that a kill between the
  // two never finds it uncounted under another number.
  FGameWriter.Flush();
  const long long moves = static_cast<long long>(FHistory.MovesMade());
  const long long serial = FGameSerial;
  const bool record = Won && Statistics().IsRecord(TimeMs, moves);
  const TLocalDate today = Today();
  FUnlogged.push_back({serial, today.Year * 10'000 + today.Month * 100 + today.Day, DealName(), Won, TimeMs, moves,
                       FHelped, FDealNumber != 0 ? FDayDeal : 0});
  UpdateStatistics([Won, TimeMs, moves, serial, helped = FHelped](TStatistics& S) {
    if (Won) S.AddWin(TimeMs, moves, helped);
    else S.AddLoss();
    S.LastCounted = std::max(S.LastCounted, serial);
  });
  return record;
}

TStatistics TGameRecords::Statistics() {
  TStatistics s = ReadStatisticsFile();
  for (const auto& change : FUnwritten) change(s);
  return s;
}

void TGameRecords::UpdateStatistics(const std::function<void(TStatistics& S)>& Change) {
  FUnwritten.push_back(Change);
  WriteUnwritten();
}

// Read, changed and written while no other copy of the program can do the same. A lock that was
// not a file is set aside, told, and the change made under a new one.
bool TGameRecords::WriteUnwritten() {
  for (int attempt = 1;; ++attempt) {
    try {
      FStatisticsFile.Locked([&] {
        // The record first: a game it holds that the statistics have not counted is left out
        // when it is read (ReadGameLogFile), so a kill between the two counts the game once.
        WriteGameLog();
        TStatistics s = ReadStatisticsFile();
        for (const auto& change : FUnwritten) change(s);
        FStatisticsFile.Write(WriteStatistics(s));
      });
      FUnwritten.clear();
      return true;
    } catch (const ELockSetAside& e) {
      TellSetAside(e.Where());
      if (attempt == 2) break;
    } catch (const EInOutError&) {
      break;
    }
  }
  TellNotSaved();
  return false;
}

// ---- The record of every game ----

void TGameRecords::ReadGameLogFile() {
  if (FLogRead) return;
  FLogRead = true;
  FLog.clear();
  FLogWholeDue = true;
  // The statistics as on the disk: a game counted but not yet written there is not on the disk in
  // the record either.
  const long long Counted = ReadStatisticsFile().LastCounted;
  ReadFile(FLogFile, [&](const std::string& Text) {
    if (!ReadGameLog(Text, FLog)) return false;
    // Games the statistics have not counted did not end: whatever stopped the program came
    // between their line and their count, and the game comes back in progress.
    const std::size_t read = FLog.size();
    std::erase_if(FLog, [Counted](const TLoggedGame& G) { return G.Serial > Counted; });
    FLogWholeDue = FLog.size() != read || Text.back() != '\n' || FLog.size() > MaxLoggedGames;
    return true;
  });
}

void TGameRecords::WriteGameLog() {
  if (FUnlogged.empty()) return;
  ReadGameLogFile();
  std::vector<TLoggedGame> games = FLog;
  games.insert(games.end(), FUnlogged.begin(), FUnlogged.end());
  const bool whole = FLogWholeDue || games.size() > MaxLoggedGames;
  if (games.size() > MaxLoggedGames)
    games.erase(games.begin(), games.begin() + std::ptrdiff_t(games.size() - (MaxLoggedGames - LoggedGamesDropped)));
  // An append that fails may leave a part of its line: the next write is whole.
  FLogWholeDue = true;
  if (whole) {
    FLogFile.Write(::WriteGameLog(games));
  } else {
    std::string lines;
    for (const TLoggedGame& g : FUnlogged) lines += WriteLoggedGame(g);
    FLogFile.Append(lines);
  }
  FLogWholeDue = false;
  FLog = std::move(games);
  FUnlogged.clear();
}

std::vector<TLoggedGame> TGameRecords::GameLog() {
  ReadGameLogFile();
  std::vector<TLoggedGame> games = FLog;
  games.insert(games.end(), FUnlogged.begin(), FUnlogged.end());
  return games;
}

void TGameRecords::Settled() {
  KeepGame();
  if (!FUnwritten.empty()) WriteUnwritten();
}

void TGameRecords::NewSerial() {
  FLastSerial = std::min(FLastSerial + 1, MaxSerial);
  FGameSerial = FLastSerial;
}

std::optional<std::string> TGameRecords::ShowStatistics() {
  const TStatistics statistics = Statistics();
  const std::vector<TLoggedGame> log = GameLog();
  const TLocalDate today = Today();
  const std::string days = DayDealsText(DayDealsOf(log, today.Year * 10'000 + today.Month * 100 + today.Day));
  const std::string recent = Translate("Game", "最近のゲーム");
  const std::string text = "\r" + StatisticsText(statistics) + "\r\r" + days + "\r\r" + recent + "\r";
  const std::string spoken = StatisticsSpoken(statistics) + "\r" + days;
  const TListBoxAnswer answer = MessageDlgList(
      text, recent, ListedGameTexts(log),
      {Translate("Game", "OK"), Translate("Game", "リセット"), Translate("Game", "この配りで遊ぶ")}, 0, 0, 2, spoken);
  if (answer.Button == 2 && answer.Row >= 0 && std::size_t(answer.Row) < log.size())
    return log[log.size() - 1 - std::size_t(answer.Row)].Deal;
  if (answer.Button == 1 && AskGame(GameText(ResetQuestionText))) UpdateStatistics([](TStatistics& S) { S.Reset(); });
  return std::nullopt;
}
