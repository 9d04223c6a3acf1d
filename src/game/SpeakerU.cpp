#include "SpeakerU.h"

#include "GameTextsU.h"
#include "Languages.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {
std::string ColumnName(int C) { return FormatText(Translate("Game", "%1列目"), {std::to_string(C)}); }

// Words said one after another, as a list is read: クラブのクイーン ダイヤの7. A space, not a
// comma, parts them: a speech synthesiser pauses there without reading a comma's name aloud.
std::string ListInWords(const std::vector<std::string>& Words) {
  std::string list;
  for (const std::string& w : Words) list += (list.empty() ? "" : Translate("Game", " ")) + w;
  return list;
}
}  // namespace

TSpeaker::TSpeaker(const TTable& Table, const TTableLayout& Layout, const TKeyboardPlay& Keyboard,
                   const TStatusBar& Status, const TGameRecords& Records, TImage* const& ImageTable)
    : FTable(Table),
      FLayout(Layout),
      FKeyboard(Keyboard),
      FStatus(Status),
      FRecords(Records),
      FImageTable(ImageTable),
      FTableItem(&Table.Host, TAccessibleRole::arPane),
      FAnnouncer(&Table.Host) {
  FTableItem.SetName(Translate("Game", "場"));
  std::vector<TAccessibleItem*> columns;
  for (int c = 1; c <= 10; ++c) {
    FColumnItems[c] = std::make_unique<TAccessibleItem>(&Table.Host, TAccessibleRole::arList);
    FColumnItems[c]->SetName(ColumnName(c));
    columns.push_back(FColumnItems[c].get());
  }
  FTableItem.SetChildren(columns);
  std::vector<TAccessibleItem*> items{&FTableItem};
  for (TAccessibleItem* notification : FAnnouncer.Items()) items.push_back(notification);
  Table.Host.SetAccessibleItems(items);
}

// Where the cursor is, or where it will be once the table has the keyboard: a deal made by a
// button leaves the keyboard on the button.
void TSpeaker::Dealt() {
  FVerdictSaid = TVerdictWord::vwNone;
  Follow();
  const std::string words = FImageTable->Focused() ? Translate("Game", "配りました。%1")
                                                    : Translate("Game", "配りました。場に移るとカーソルは%1");
  Say(WithDealName(FormatText(words, {CursorInWords()})));
}

void TSpeaker::Restored() {
  FVerdictSaid = TVerdictWord::vwNone;
  Follow();
  Say(WithDealName(FormatText(Translate("Game", "前のゲームの続きです。%1"), {CursorInWords()})));
}

// The records have heard the deal first, and know its number.
std::string TSpeaker::WithDealName(const std::string& Words) const {
  const std::uint32_t number = FRecords.DealNumber();
  if (number == 0) return Words;
  return FormatText(Translate("Game", "%1。%2", "the deal's number, then the deal said"), {DealNameText(number), Words});
}

// A screen reader reads the cursor out after a key even where it stayed.
void TSpeaker::CursorMoved() {
  const TAccessibleItem* before = FTable.Host.AccessibleFocus();
  Follow();
  if (CursorItem() == before) CursorItem()->SetFocus();
}

void TSpeaker::RunPicked(TCardNo First, bool) {
  Say(FormatText(Translate("Game", "%1を取りました"), {RunName(FTable, First)}));
}

// A run the mouse let go goes back with the refusal's words, or none when it was only clicked.
void TSpeaker::RunPutBack(TCardNo First, bool ByKeys) {
  if (!ByKeys) return;
  Follow();
  Say(FormatText(Translate("Game", "%1を戻しました。カーソルは%2"), {RunName(FTable, First), CursorInWords()}));
}

void TSpeaker::MoveRefused(const TRefusal& Why) { Say(RefusalInWords(FTable, Why)); }

void TSpeaker::RunMoved(const TMove& Move) {
  Say(FormatText(Translate("Game", "%1移しました"), {MoveInWords(FTable, Move)}));
}

void TSpeaker::SuitGone(TSuit Suit) { Say(FormatText(Translate("Game", "%1がそろいました"), {SuitName(Suit)})); }

void TSpeaker::MoveUndone(const TMove& Move) {
  TMove back = Move;
  back.To = Move.From;
  Say(FormatText(Translate("Game", "%1戻しました"), {MoveInWords(FTable, back)}));
}

void TSpeaker::HintShown(const TMove& Move) { Say(MoveInWords(FTable, Move)); }

void TSpeaker::ColumnAsked(TColumnNo C) { Say(ColumnInWords(C)); }

void TSpeaker::LastCardsAsked() { Say(LastCardsInWords()); }

void TSpeaker::StatusAsked() {
  const std::string line = FStatus.Text();
  Say(line.empty() ? GameText(NoGameText) : line);
}

void TSpeaker::ChoiceChanged(const std::string& Choice, bool On) {
  Say(FormatText(On ? Translate("Game", "%1：オン") : Translate("Game", "%1：オフ"), {Choice}));
}

std::string TSpeaker::EndInWords(bool Won) const {
  if (!Won) return {};
  return FormatText(Translate("Game", "おめでとう。%1"), {WonText(FRecords.Ended(), FRecords.WasRecord())});
}

// Nothing proven is not news: the word said last stands until another is proven. The move that
// threw the win away is said each time, and leaves the game lost.
void TSpeaker::VerdictChanged(TVerdictWord Word) {
  if (Word == TVerdictWord::vwNone || Word == FVerdictSaid) return;
  Say(VerdictInWords(Word));
  FVerdictSaid = Word == TVerdictWord::vwThrownAway ? TVerdictWord::vwLost : Word;
}

// Stopped by the player's input; a demo played to the end is said by the win.
void TSpeaker::DemoStopped(bool Finished) {
  if (!Finished) Say(DemoInWords(false));
}

void TSpeaker::Follow() {
  DescribeTable();
  if (!FTable.Falling && CursorItem() != FTable.Host.AccessibleFocus()) CursorItem()->SetFocus();
}

// Each column with its cards from the top, each card with its column and place, and while a run
// is held with keys, the place under the cursor saying what is held; while no game is on the
// table shows no cards.
void TSpeaker::DescribeTable() {
  FTableItem.SetControl(FImageTable);
  const TAccessibleItem* under = FTable.KeyPicked && FTable.Playing ? CursorItem() : nullptr;
  const auto describe = [&](TAccessibleItem& Item, const std::string& Text) {
    Item.SetDescription(&Item != under ? Text
                                       : FormatText(Translate("Game", "%1。%2を持っています"),
                                                    {Text, RunName(FTable, FTable.PickedCard)}));
  };
  for (int c = 1; c <= 10; ++c) {
    const int count = FTable.Playing ? int(FTable.ColumnCount[c]) : 0;
    std::vector<TAccessibleItem*> cards;
    for (int p = 1; p <= count; ++p) {
      TCard* card = FTable.CardAt(c, p);
      describe(card->Accessible,
               FormatText(Translate("Game", "%1列目の上から%2枚目"), {std::to_string(c), std::to_string(p)}));
      cards.push_back(&card->Accessible);
    }
    TAccessibleItem& column = *FColumnItems[c];
    column.SetChildren(cards);
    describe(column, count == 0 ? Translate("Game", "空き") : Translate("Game", "%n枚", nullptr, count));
    column.SetBounds(
        Bounds(ColumnLeft(c), ColumnTop, CardWidth, FLayout.Spacing(c) * std::max(count - 1, 0) + CardHeight));
  }
}

TAccessibleItem* TSpeaker::CursorItem() {
  if (!FTable.Playing) return &FTableItem;
  if (FKeyboard.CursorPosition == 0) return FColumnItems[FKeyboard.CursorColumn].get();
  return &FTable.CardAt(FKeyboard.CursorColumn, FKeyboard.CursorPosition)->Accessible;
}

// Where the cursor is, as said: 3列目のハートの7, or 4列目 空き.
std::string TSpeaker::CursorInWords() const {
  const std::string column = std::to_string(FKeyboard.CursorColumn);
  if (FKeyboard.CursorPosition == 0) return FormatText(Translate("Game", "%1列目 空き"), {column});
  return FormatText(Translate("Game", "%1列目の%2"),
                    {column, FTable.CardAt(FKeyboard.CursorColumn, FKeyboard.CursorPosition)->FaceName()});
}

// Column C's cards from the top: 3列目 クラブのクイーン ダイヤの7.
std::string TSpeaker::ColumnInWords(TColumnNo C) const {
  std::vector<std::string> cards;
  for (int p = 1; p <= FTable.ColumnCount[C]; ++p) cards.push_back(FTable.CardAt(C, p)->FaceName());
  const std::string words = cards.empty() ? Translate("Game", "空き") : ListInWords(cards);
  return FormatText(Translate("Game", "%1列目 %2", "a column and its cards"), {std::to_string(C), words});
}

// The last card of every column: 1列目 クラブのエース 2列目 ダイヤの3.
std::string TSpeaker::LastCardsInWords() const {
  std::vector<std::string> columns;
  for (int c = 1; c <= 10; ++c) {
    const std::string last = FTable.ColumnCount[c] == 0 ? Translate("Game", "空き") : FTable.LastCard(c)->FaceName();
    columns.push_back(FormatText(Translate("Game", "%1列目 %2"), {std::to_string(c), last}));
  }
  return ListInWords(columns);
}
