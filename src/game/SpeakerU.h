// What a player who cannot see the table is told: the table, its columns and their cards as a
// screen reader sees them, the keyboard's cursor as the focus, and in words what a sighted player
// sees happen, made here from the game's events. The same words serve mouse and keyboard play.
#pragma once

#include "Accessibility.h"
#include "ExtCtrls.h"
#include "GameEventsU.h"
#include "GameRecordsU.h"
#include "GameTextsU.h"
#include "KeyboardPlayU.h"
#include "StatusBarU.h"
#include "TableLayoutU.h"
#include "TableU.h"

#include <memory>
#include <string>

class TSpeaker : public TGameListener {
public:
  TSpeaker(const TTable& Table, const TTableLayout& Layout, const TKeyboardPlay& Keyboard, const TStatusBar& Status,
           const TGameRecords& Records, TImage* const& ImageTable);

  TAnnouncer& Announcer() { return FAnnouncer; }
  const TAccessibleItem& TableItem() const { return FTableItem; }
  const TAccessibleItem& ColumnItem(TColumnNo C) const { return *FColumnItems[C]; }
  // What the box at a game's end says to a screen reader: after a win, the game's time and moves
  // after the box's words; none else, where the box's own words are enough.
  std::string EndInWords(bool Won) const;

  void Dealt() override;
  void Restored() override;
  void ColumnsChanged() override { Follow(); }
  void CursorMoved() override;
  void RunPicked(TCardNo First, bool ByKeys) override;
  void RunPutBack(TCardNo First, bool ByKeys) override;
  void MoveRefused(const TRefusal& Why) override;
  void RunMoved(const TMove& Move) override;
  void SuitGone(TSuit Suit) override;
  void MoveUndone(const TMove& Move) override;
  void HintShown(const TMove& Move) override;
  void ColumnAsked(TColumnNo C) override;
  void LastCardsAsked() override;
  void StatusAsked() override;
  void ChoiceChanged(const std::string& Choice, bool On) override;
  void VerdictChanged(TVerdictWord Word) override;
  void DemoStarted() override { Say(DemoInWords(true)); }
  void DemoStopped(bool Finished) override;

private:
  // The table described as it is, and the focus on the item under the cursor when that is
  // another; while a suit falls not at each card that goes, but once, where the cursor lands
  // when the suit is gone.
  void Follow();
  void DescribeTable();
  TAccessibleItem* CursorItem();
  void Say(const std::string& Text) { FAnnouncer.Say(Text); }
  // The deal's number, when it has one, before Words.
  std::string WithDealName(const std::string& Words) const;
  std::string CursorInWords() const;
  std::string ColumnInWords(TColumnNo C) const;
  std::string LastCardsInWords() const;

  const TTable& FTable;
  const TTableLayout& FLayout;
  const TKeyboardPlay& FKeyboard;
  const TStatusBar& FStatus;
  const TGameRecords& FRecords;
  TImage* const& FImageTable;
  TAccessibleItem FTableItem;
  TArray<TColumnNo, std::unique_ptr<TAccessibleItem>> FColumnItems;
  TAnnouncer FAnnouncer;
  // The verdict said last in this game: it is said again only when it changes.
  TVerdictWord FVerdictSaid = TVerdictWord::vwNone;
};
