/*
 * Turns the state of the table and the game's events into translated sentences. The constants hold
 * the Japanese source texts, and GameText translates them only at the moment of use; sentences
 * with numbered places are translated first and filled by FormatText afterwards. RunName names the
 * cards for moves and refusals alike. Nothing is remembered here, so a text describes the table as
 * it stands at the call.
 */
#include "GameTextsU.h"

#include "Dialogs.h"
#include "Languages.h"

// The line breaks and wide spaces are the margins in the box and also part of the text looked up,
// so a change to them here parts it from its translations.
const char* const WonMessage = TRANSLATE_NOOP("Game", "\r\r\r　　　おめでとう　　　\r\r\r");
const char* const GivenUpMessage = TRANSLATE_NOOP("Game", "\r\r\r　　　残念でした　　　\r\r\r");
const char* const NoWinMessage = TRANSLATE_NOOP("Game", "\r\r\r　　　もう勝てません　　　\r\r\r");
const char* const NoMoveFoundMessage = TRANSLATE_NOOP("Game", "\r\r\r　　　手が見つかりません　　　\r\r\r");
const char* const LeaveQuestionText = TRANSLATE_NOOP("Game", "\r　このゲームをやめますか？　\r");
const char* const ResetQuestionText = TRANSLATE_NOOP("Game", "\r　成績をリセットしますか？　\r");
// %1: the file's new name, or the data folder.
const char* const SetAsideText =
    TRANSLATE_NOOP("Game", "\r　ファイルを読めませんでした。　\r　次の名前で残してあります：　\r　%1　\r");
const char* const NotSavedText = TRANSLATE_NOOP("Game", "\r　ゲームと成績を保存できません。　\r　%1　\r");
// %1: the data folder; %2: the system's reason.
const char* const NotSavedAtCloseText = TRANSLATE_NOOP(
    "Game", "\r　ゲームと成績を保存できませんでした。　\r　いまの状態は次に始めたときに戻りません。　\r　%1　\r　%2　\r");
const char* const NoGameText = TRANSLATE_NOOP("Game", "ゲームが始まっていません。開始を押してください");
const char* const YesCaption = TRANSLATE_NOOP("Game", "はい(&Y)");
const char* const NoCaption = TRANSLATE_NOOP("Game", "いいえ(&N)");

std::string GameText(const char* Text) { return Translate("Game", Text); }

void ShowGameBox(const char* Text, const std::string& Spoken) { ShowMessage(GameText(Text), Spoken); }

bool AskGame(const std::string& Question) {
  // Yes is the first button, index 0; every other result counts as no. Question must come already
  // translated, as only the captions are translated here.
  return MessageDlgButtons(Question, {GameText(YesCaption), GameText(NoCaption)}, 1, 1) == 0;
}

std::string RunName(const TTable& Table, TCardNo K, int Count) {
  const std::string face = Table.Card(K)->FaceName();
  return Count > 1 ? FormatText(Translate("Game", "%1から%2枚"), {face, std::to_string(Count)}) : face;
}

std::string RunName(const TTable& Table, TCardNo K) {
  const TCardPlace place = Table.CardPlace[K];
  // Positions count from 1: the sixth card of a column of eight gives 8 - 6 + 1 = 3. Whatever lies
  // below the card is counted, without a check that it follows on.
  return RunName(Table, K, Table.ColumnCount[place.Column] - place.Position + 1);
}

// The count comes from the move, not from where the card lies, so the words are the same before
// and after the move is made.
std::string MoveInWords(const TTable& Table, const TMove& Move) {
  return FormatText(Translate("Game", "%1を%2列目へ"), {RunName(Table, Move.First, Move.Count), std::to_string(Move.To)});
}

namespace {
// Why the picked run may not go onto column D.
std::string WhyNotDrop(const TTable& Table, TColumnNo D) {
  const TCard* first = Table.Card(Table.PickedCard);
  if (D == Table.CardPlace[Table.PickedCard].Column)
    return FormatText(Translate("Game", "%1列目は取った列です"), {std::to_string(D)});
  // Column D must hold a card from here on; an empty one takes any run, as the texts below say.
  const std::string last = Table.LastCard(D)->FaceName();
  if (first->Rank == 13)
    return FormatText(Translate("Game", "%1の上には置けません。キングは空いた列にだけ置けます"), {last});
  // A picked 7 asks for an 8. Kings are dealt with above because no rank follows 13.
  return FormatText(Translate("Game", "%1の上には置けません。%2は%3の上か空いた列に置けます"),
                    {last, first->FaceName(), RankName(first->Rank + 1)});
}
}  // namespace

// Card is read for rrNotARun and rrNoTarget, Column for rrEmptyColumn and rrCannotDrop. The last
// also depends on the table's picked card, so it must be put into words while the run is still
// picked.
std::string RefusalInWords(const TTable& Table, const TRefusal& Why) {
  switch (Why.Reason) {
    case TRefusalReason::rrFallingPick: return Translate("Game", "カードが落ちている間は取れません");
    case TRefusalReason::rrFallingDrop: return Translate("Game", "カードが落ちている間は置けません");
    case TRefusalReason::rrNotARun:
      return FormatText(Translate("Game", "%1からは取れません。下のカードが続いていません"), {Table.Card(Why.Card)->FaceName()});
    case TRefusalReason::rrEmptyColumn:
      return FormatText(Translate("Game", "%1列目は空いています"), {std::to_string(Why.Column)});
    case TRefusalReason::rrCannotDrop: return WhyNotDrop(Table, Why.Column);
    case TRefusalReason::rrNoTarget:
      return FormatText(Translate("Game", "%1を置ける列がありません"), {RunName(Table, Why.Card)});
    case TRefusalReason::rrNoGame: return GameText(NoGameText);
    case TRefusalReason::rrNoWinLeft: return Translate("Game", "もう勝てないので自動で解けません");
    case TRefusalReason::rrUndecided: return Translate("Game", "勝てるか分からないので自動で解けません");
  }
  return {};
}

// Needs no table, since it names neither card nor column. A run without a target shares the words
// of a refused drop.
std::string RefusalInAWord(const TRefusal& Why) {
  switch (Why.Reason) {
    case TRefusalReason::rrFallingPick:
    case TRefusalReason::rrNotARun: return Translate("Game", "取れません", "a refusal in a word");
    case TRefusalReason::rrFallingDrop:
    case TRefusalReason::rrCannotDrop:
    case TRefusalReason::rrNoTarget: return Translate("Game", "置けません", "a refusal in a word");
    case TRefusalReason::rrEmptyColumn: return Translate("Game", "空いた列です", "a refusal in a word");
    case TRefusalReason::rrNoGame: return Translate("Game", "開始を押してください", "a refusal in a word");
    case TRefusalReason::rrNoWinLeft:
    case TRefusalReason::rrUndecided: return Translate("Game", "自動で解けません", "a refusal in a word");
  }
  return {};
}

std::string VerdictInWords(TVerdictWord Word) {
  switch (Word) {
    case TVerdictWord::vwNone: return {};
    case TVerdictWord::vwWinnable: return Translate("Game", "勝てる");
    case TVerdictWord::vwLost: return Translate("Game", "勝てない");
    // Names the undo key, so it has to change together with that shortcut.
    case TVerdictWord::vwThrownAway: return Translate("Game", "この手で勝てなくなりました（Ctrl+Z で戻せます）");
  }
  return {};
}

std::string DemoInWords(bool Started) {
  return Started ? Translate("Game", "自動で解きます。何かキーを押すと止まります") : Translate("Game", "自動で解くのを止めました");
}
