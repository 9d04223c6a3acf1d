// The main window's memory between runs: the game in progress kept after every move and when the
// program closes, and restored at the next start; the deck and the generator kept for the deals
// to come; the statistics of the games played. A kept file that cannot be used is set aside and
// the program starts as if it were not there.
#include "NelvoU.h"

#include "Dialogs.h"
#include "KeptTextU.h"
#include "Languages.h"
#include "System.h"

#include <algorithm>

// %1: the file's new name, or the data folder.
const char* const TFormNelvo::SetAsideText =
    TRANSLATE_NOOP("TFormNelvo", "\r　ファイルを読めませんでした。　\r　次の名前で残してあります：　\r　%1　\r");
const char* const TFormNelvo::ResetQuestionText = TRANSLATE_NOOP("TFormNelvo", "\r　成績をリセットしますか？　\r");
const char* const TFormNelvo::NotSavedText =
    TRANSLATE_NOOP("TFormNelvo", "\r　ゲームと成績を保存できません。　\r　%1　\r");
// %1: the data folder; %2: the system's reason.
const char* const TFormNelvo::NotSavedAtCloseText = TRANSLATE_NOOP(
    "TFormNelvo", "\r　ゲームと成績を保存できませんでした。　\r　いまの状態は次に始めたときに戻りません。　\r　%1　\r　%2　\r");

namespace {
TCardNo FaceNo(const TCard* Card) { return Card->Suit * 13 + Card->Rank - 1; }
}  // namespace

// ---- The game in progress ----

// Dealt and not ended.
bool TFormNelvo::GameInProgress() { return Trump && !TimerStart->Enabled(); }

// A game counts in the statistics from its first move.
bool TFormNelvo::GameCounts() { return GameInProgress() && !History.empty(); }

long long TFormNelvo::PlayingTimeMs() {
  const auto now = std::chrono::steady_clock::now();
  return PlayedBeforeMs + std::chrono::duration_cast<std::chrono::milliseconds>(now - PlayStart).count();
}

TKeptGame TFormNelvo::KeptState() {
  TKeptGame kept;
  kept.Seed = RandSeed;
  kept.Serial = GameSerial;
  for (int k = 0; k <= 51; ++k) kept.Deck[k] = FaceNo(Trump->Cards[k]);
  kept.InProgress = GameInProgress();
  if (!kept.InProgress) return kept;
  kept.PlayingTimeMs = PlayingTimeMs();
  for (const TMoveRecord& move : History) kept.Moves.push_back({move.From, move.Position, move.To});
  // A move whose suit is still falling is made: the fall is only its picture.
  kept.MovesMade = MovesMade;
  int i = 0;
  for (const TControl* control : Controls())
    if (const auto* card = dynamic_cast<const TCard*>(control)) kept.Order[i++] = card->Tag();
  return kept;
}

// Hands the state to the writer, which keeps it off the main thread. Nothing is kept before the
// kept files are read, nor once the program is ending. A game longer than a kept game may be
// stays kept as it was at that length.
void TFormNelvo::KeepGame() {
  if (!Trump || Restoring || Application->Terminated()) return;
  if (!GameWriter.OnError) GameWriter.OnError = [this](const std::string&) { TellNotSaved(); };
  const TKeptGame kept = KeptState();
  if (Keepable(kept)) GameWriter.Post(WriteKeptGame(kept));
}

// The game is kept one last time, waiting for the disk. Closing while the last suit falls wins
// the game, as the fall's end would. A write that fails is told before the window goes, and the
// program then ends with a failure status.
void TFormNelvo::FormClose(TObject*) {
  const TFlagScope closing(Closing);
  if (Falling && SuitsLeft == 1) {
    RecordGame(true, PlayingTimeMs());
    TimerStart->SetEnabled(true);
  }
  KeepGame();
  KeepSettings();
  const std::optional<std::string> error = GameWriter.Flush();
  if (!error && !CloseNotSaved) return;
  ExitCode = 1;
  ShowMessage(FormatText(Translate("TFormNelvo", NotSavedAtCloseText), {TDataFile::Folder(), error ? *error : ""}));
}

// ---- Start-up ----

// Reads what the last run kept, at the first tick, once the deck exists. True when a game in
// progress is on the table again.
bool TFormNelvo::ReadKeptFiles() {
  const long long counted = ReadStatisticsFile().LastCounted;
  LastSerial = counted;
  std::optional<std::string> text;
  try {
    text = GameFile.Read();
  } catch (const EInOutError&) {
    SetAside(GameFile, std::nullopt);
    return false;
  }
  if (!text) return false;
  TKeptGame kept;
  if (ReadKeptGame(*text, kept)) {
    LastSerial = std::max(LastSerial, kept.Serial);
    // A game the statistics count already ended, whatever stopped the program before the game's
    // file said so.
    if (kept.InProgress && kept.Serial != 0 && kept.Serial <= counted) kept.InProgress = false;
    if (RestoreGame(kept)) return kept.InProgress;
  }
  ForgetTable();
  SetAside(GameFile, *text);
  return false;
}

// The kept game's moves are made again from its deal, as the player made them, each checked as
// a player's move is; then those taken back are taken back. False at the first that the rules
// refuse, or when the table would not be one a game can show.
bool TFormNelvo::RestoreGame(const TKeptGame& Kept) {
  const TFlagScope restoring(Restoring);
  RandSeed = Kept.Seed;
  SetDeck(Kept.Deck);
  GameSerial = Kept.Serial;
  if (!Kept.InProgress) return true;
  StartGame();
  for (const TKeptMove& move : Kept.Moves)
    if (!ReplayMove(move)) return false;
  for (std::size_t i = Kept.MovesMade; i < Kept.Moves.size(); ++i) UndoMove();
  if (!InFrontOrder(Kept.Order)) return false;
  for (int i = 0; i <= 51; ++i) Trump->Cards[Kept.Order[i]]->BringToFront();
  PlayedBeforeMs = Kept.PlayingTimeMs;
  GameSerial = Kept.Serial;
  if (GameSerial == 0) NewSerial();
  return true;
}

void TFormNelvo::SetDeck(const TArray<TCardNo, TCardNo>& Deck) {
  for (int k = 0; k <= 51; ++k) {
    TCard* card = Trump->Cards[k];
    card->Suit = Deck[k] / 13;
    card->Rank = Deck[k] % 13 + 1;
    card->PaintFace();
  }
}

// A game in progress never has all four suits cleared: the last one ends it.
bool TFormNelvo::ReplayMove(const TKeptMove& Move) {
  if (Move.Position > ColumnCount[Move.From]) return false;
  SelectRun(Columns[Move.From][Move.Position]);
  if (!Picked) return false;
  const bool legal = CanDrop(Move.To) && Move.To != Move.From;
  if (legal) PlayMove(Move.To);
  ClearSelection();
  return legal && SuitsLeft > 0;
}

// Every card of a column in front of the card above it, as play leaves them.
bool TFormNelvo::InFrontOrder(const TArray<TCardNo, TCardNo>& Order) {
  TArray<TCardNo, int> depth;
  for (int i = 0; i <= 51; ++i) depth[Order[i]] = i;
  for (int c = 1; c <= 10; ++c)
    for (int p = 2; p <= ColumnCount[c]; ++p)
      if (depth[Columns[c][p]] < depth[Columns[c][p - 1]]) return false;
  return true;
}

// Back to the start of a run with nothing kept: the deck in its first order, the generator at
// its first state, the shower on.
void TFormNelvo::ForgetTable() {
  RandSeed = 0;
  ClearHistory();
  ColumnCount.Fill(0);
  Trump->CreateCards(this);
  Trump->HideAll();
  Picked = false;
  TimerStart->SetEnabled(true);
}

// Keeps the file refused as Refused (nothing: it could not be read) under a new name and tells
// the player where, unless it was written anew meanwhile.
void TFormNelvo::SetAside(const TDataFile& File, const std::optional<std::string>& Refused) {
  std::optional<std::string> where;
  try {
    where = File.SetAside(Refused);
  } catch (const EInOutError&) {
    where = File.FileName();
  }
  if (where) TellSetAside(*where);
}

// Once the start-up is over.
void TFormNelvo::TellSetAside(const std::string& Where) {
  Later.Queue([Where] { ShowMessage(FormatText(Translate("TFormNelvo", SetAsideText), {Where})); });
}

void TFormNelvo::TellNotSaved() {
  if (Closing) {
    CloseNotSaved = true;
    return;
  }
  if (NotSavedTold) return;
  NotSavedTold = true;
  ShowMessage(FormatText(Translate("TFormNelvo", NotSavedText), {TDataFile::Folder()}));
}

// ---- Statistics ----

// The kept statistics; none when there are none or they cannot be used, in which case the file
// is set aside.
TStatistics TFormNelvo::ReadStatisticsFile() {
  TStatistics s;
  try {
    const std::optional<std::string> text = StatisticsFile.Read();
    if (text && !ReadStatistics(*text, s)) SetAside(StatisticsFile, text);
  } catch (const EInOutError&) {
    SetAside(StatisticsFile, std::nullopt);
  }
  return s;
}

bool TFormNelvo::RecordGame(bool Won, long long TimeMs) {
  const long long moves = static_cast<long long>(MovesMade);
  const long long serial = GameSerial;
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
void TFormNelvo::UpdateStatistics(const std::function<void(TStatistics& S)>& Change) {
  for (int attempt = 1;; ++attempt) {
    try {
      StatisticsFile.Locked([&] {
        TStatistics s = ReadStatisticsFile();
        Change(s);
        StatisticsFile.Write(WriteStatistics(s));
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

// The next game's number, after every number known from the kept files.
void TFormNelvo::NewSerial() {
  LastSerial = std::min(LastSerial + 1, MaxSerial);
  GameSerial = LastSerial;
}

// The figures in a box; its second button clears them once the player says yes.
void TFormNelvo::ShowStatistics() {
  const TStatistics statistics = ReadStatisticsFile();
  const std::string text = "\r" + StatisticsText(statistics) + "\r";
  if (MessageDlgButtons(text, {Translate("TFormNelvo", "OK"), Translate("TFormNelvo", "リセット")}, 0, 0,
                        TMsgDlgType::mtInformation, StatisticsSpoken(statistics)) != 1)
    return;
  if (MessageDlgButtons(Translate("TFormNelvo", ResetQuestionText),
                        {Translate("TFormNelvo", YesCaption), Translate("TFormNelvo", NoCaption)}, 1, 1) != 0)
    return;
  UpdateStatistics([](TStatistics& S) { S.Reset(); });
}
