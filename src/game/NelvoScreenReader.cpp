// What a player who cannot see the table is told: the table, its columns and their cards as a
// screen reader sees them, the cursor as the focus, and in words what a sighted player sees
// happen. The same code serves mouse and keyboard play.
#include "NelvoU.h"

#include "Dialogs.h"
#include "Languages.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
std::string ColumnName(int C) { return FormatText(Translate("TFormNelvo", "%1列目"), {std::to_string(C)}); }

// Words said one after another, as a list is read: クラブのクイーン、ダイヤの7.
std::string ListInWords(const std::vector<std::string>& Words) {
  std::string list;
  for (const std::string& w : Words) list += (list.empty() ? "" : Translate("TFormNelvo", "、")) + w;
  return list;
}
}  // namespace

TFormNelvo::TFormNelvo(TComponent* AOwner)
    : TForm(AOwner),
      TableItem(std::make_unique<TAccessibleItem>(this, TAccessibleRole::arPane)),
      Announcer(std::make_unique<TAnnouncer>(this)) {
  TableItem->SetName(Translate("TFormNelvo", "場"));
  std::vector<TAccessibleItem*> columns;
  for (int c = 1; c <= 10; ++c) {
    ColumnItems[c] = std::make_unique<TAccessibleItem>(this, TAccessibleRole::arList);
    ColumnItems[c]->SetName(ColumnName(c));
    columns.push_back(ColumnItems[c].get());
  }
  TableItem->SetChildren(columns);
  std::vector<TAccessibleItem*> items{TableItem.get()};
  for (TAccessibleItem* notification : Announcer->Items()) items.push_back(notification);
  SetAccessibleItems(items);
}

// After every change of the columns: the cursor stays on the table, and a screen reader sees the
// table as it is.
void TFormNelvo::TableChanged() {
  PlaceCursor();
  ShowStatus();
}

// The cursor within its column, its frame around the visible part of its card or on the empty
// column's mark, and the focus of a screen reader on it; while no game is on, on the table.
void TFormNelvo::PlaceCursor() {
  const int count = ColumnCount[CursorColumn];
  CursorPosition = std::clamp<int>(CursorPosition, std::min(count, 1), count);
  const int left = ColumnLeft(CursorColumn);
  if (!GameInProgress()) ImageTable->SetFocusRect({});
  else if (CursorPosition == 0) ImageTable->SetFocusRect(Bounds(left, ColumnTop, CardWidth, CardHeight));
  else
    ImageTable->SetFocusRect(Bounds(left, CardTop(CursorColumn, CursorPosition), CardWidth,
                                    CursorPosition == count ? CardHeight : Spacing(CursorColumn)));
  DescribeTable();
  // A screen reader hears of the cursor when the item under it is another; while a suit falls
  // not at each card that goes, but once, where the cursor lands when the suit is gone.
  if (!Falling && CursorItem() != AccessibleFocus()) CursorItem()->SetFocus();
}

// The cursor placed after a key, and read out by a screen reader even where it stayed.
void TFormNelvo::ShowCursor() {
  const TAccessibleItem* before = AccessibleFocus();
  PlaceCursor();
  if (CursorItem() == before) CursorItem()->SetFocus();
}

TAccessibleItem* TFormNelvo::CursorItem() {
  if (!GameInProgress()) return TableItem.get();
  if (CursorPosition == 0) return ColumnItems[CursorColumn].get();
  return &CardAt(CursorColumn, CursorPosition)->Accessible;
}

// Each column with its cards from the top, each card with its column and place, and while a run
// is held with keys, the place under the cursor saying what is held; while no game is on the
// table shows no cards.
void TFormNelvo::DescribeTable() {
  TableItem->SetControl(ImageTable);
  const TAccessibleItem* under = KeyPicked && GameInProgress() ? CursorItem() : nullptr;
  const auto describe = [&](TAccessibleItem& Item, const std::string& Text) {
    Item.SetDescription(&Item != under ? Text
                                       : FormatText(Translate("TFormNelvo", "%1。%2を持っています"), {Text, RunName(PickedCard)}));
  };
  for (int c = 1; c <= 10; ++c) {
    const int count = GameInProgress() ? int(ColumnCount[c]) : 0;
    std::vector<TAccessibleItem*> cards;
    for (int p = 1; p <= count; ++p) {
      TCard* card = CardAt(c, p);
      describe(card->Accessible,
               FormatText(Translate("TFormNelvo", "%1列目の上から%2枚目"), {std::to_string(c), std::to_string(p)}));
      cards.push_back(&card->Accessible);
    }
    TAccessibleItem& column = *ColumnItems[c];
    column.SetChildren(cards);
    describe(column, count == 0 ? Translate("TFormNelvo", "空き") : Translate("TFormNelvo", "%n枚", nullptr, count));
    column.SetBounds(Bounds(ColumnLeft(c), ColumnTop, CardWidth, Spacing(c) * std::max(count - 1, 0) + CardHeight));
  }
}

// Not while a kept game is replayed: that is no news to the player.
void TFormNelvo::Say(const std::string& Text) {
  if (!Restoring) Announcer->Say(Text);
}

// A message box, which tells a screen reader its words itself: no notification says them again.
void TFormNelvo::ShowBox(const char* Text) { ShowMessage(Translate("TFormNelvo", Text)); }

// Card K, with the number of cards in its run when there are more: ハートの7から3枚.
std::string TFormNelvo::RunName(TCardNo K) {
  const TCardPlace place = CardPlace[K];
  const int count = ColumnCount[place.Column] - place.Position + 1;
  const std::string face = Trump->Cards[K]->FaceName();
  return count > 1 ? FormatText(Translate("TFormNelvo", "%1から%2枚"), {face, std::to_string(count)}) : face;
}

// Where the cursor is, as said: 3列目のハートの7, or 4列目、空き.
std::string TFormNelvo::CursorInWords() {
  const std::string column = std::to_string(CursorColumn);
  if (CursorPosition == 0) return FormatText(Translate("TFormNelvo", "%1列目、空き"), {column});
  return FormatText(Translate("TFormNelvo", "%1列目の%2"), {column, CardAt(CursorColumn, CursorPosition)->FaceName()});
}

// Column C's cards from the top: 3列目：クラブのクイーン、ダイヤの7.
std::string TFormNelvo::ColumnInWords(TColumnNo C) {
  std::vector<std::string> cards;
  for (int p = 1; p <= ColumnCount[C]; ++p) cards.push_back(CardAt(C, p)->FaceName());
  const std::string words = cards.empty() ? Translate("TFormNelvo", "空き") : ListInWords(cards);
  return FormatText(Translate("TFormNelvo", "%1列目：%2"), {std::to_string(C), words});
}

// The last card of every column: 1列目 クラブのエース、2列目 ダイヤの3.
std::string TFormNelvo::LastCardsInWords() {
  std::vector<std::string> columns;
  for (int c = 1; c <= 10; ++c) {
    const std::string last = ColumnCount[c] == 0 ? Translate("TFormNelvo", "空き") : CardAt(c, ColumnCount[c])->FaceName();
    columns.push_back(FormatText(Translate("TFormNelvo", "%1列目 %2"), {std::to_string(c), last}));
  }
  return ListInWords(columns);
}

std::string TFormNelvo::MoveInWords(TCardNo K, TColumnNo D) {
  return FormatText(Translate("TFormNelvo", "%1を%2列目へ"), {RunName(K), std::to_string(D)});
}

// Why the picked run may not go onto column D.
std::string TFormNelvo::WhyNotDrop(TColumnNo D) {
  const TCard* first = Trump->Cards[PickedCard];
  if (D == CardPlace[PickedCard].Column)
    return FormatText(Translate("TFormNelvo", "%1列目は取った列です"), {std::to_string(D)});
  const std::string last = CardAt(D, ColumnCount[D])->FaceName();
  if (first->Rank == 13)
    return FormatText(Translate("TFormNelvo", "%1の上には置けません。キングは空いた列にだけ置けます"), {last});
  return FormatText(Translate("TFormNelvo", "%1の上には置けません。%2は%3の上か空いた列に置けます"),
                    {last, first->FaceName(), RankName(first->Rank + 1)});
}

// Why card K cannot be picked up.
std::string TFormNelvo::NotARunText(TCardNo K) {
  return FormatText(Translate("TFormNelvo", "%1からは取れません。下のカードが続いていません"), {Trump->Cards[K]->FaceName()});
}

// Why a double click leaves the run of card K where it is.
std::string TFormNelvo::NoTargetText(TCardNo K) {
  return FormatText(Translate("TFormNelvo", "%1を置ける列がありません"), {RunName(K)});
}

const char* const TFormNelvo::FallingPickText = TRANSLATE_NOOP("TFormNelvo", "カードが落ちている間は取れません");
const char* const TFormNelvo::FallingDropText = TRANSLATE_NOOP("TFormNelvo", "カードが落ちている間は置けません");
const char* const TFormNelvo::NoGameText = TRANSLATE_NOOP("TFormNelvo", "ゲームが始まっていません。開始を押してください");
