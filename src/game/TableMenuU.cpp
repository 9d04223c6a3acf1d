/*
 * Opens the table's popup menu and carries out the choices made in it. Every way of opening it
 * does nothing while a run is picked up. Popping brings items and ticks into line with the game,
 * the window and the settings before they are seen. Most choices change a setting, have the
 * records keep it, and go through TellChoice, which announces the new state to the table's
 * listeners.
 */
#include "TableMenuU.h"

#include "CardDeckU.h"
#include "StdCtrls.h"
#include "TableLayoutU.h"
#include "WidgetLook.h"

namespace {
// The items of 場, in the order of the tables.
constexpr const char* TableItems[TableColoursCount] = {"MenuTableTeal", "MenuTableGreen", "MenuTableNavy",
                                                      "MenuTableGrey"};
// The items of アニメーション, in the order of the speeds.
constexpr const char* GlideItems[] = {"MenuGlideNormal", "MenuGlideFast", "MenuGlideNone"};
}  // namespace

void TTableMenu::RightPress(const TControl* Control, TMouseButton Button, int X, int Y) {
  if (Button == TMouseButton::mbRight && !FTable.Picked) Popup(Control, X, Y, false);
}

void TTableMenu::PopupFromKeyboard(const TControl* Table) {
  // With no mouse position to go by, the menu opens at the top left corner of the first column.
  if (!FTable.Picked) Popup(Table, ColumnLeft(1), ColumnTop, true);
}

void TTableMenu::Asked(const TObject* Sender, const TControl* Table) {
  // A button gets the menu above its top right corner; any other sender is treated as the
  // keyboard, which makes its own check of Picked.
  const auto* button = dynamic_cast<const TButton*>(Sender);
  if (!button) return PopupFromKeyboard(Table);
  if (FTable.Picked) return;
  const TPoint corner = button->ClientToScreen({button->Width(), 0});
  static_cast<TPopupMenu*>(FWindow.FindComponent("PopupMenuTable"))->PopupAbove(corner.X, corner.Y, true);
}

void TTableMenu::Popup(const TControl* Control, int X, int Y, bool FromKeyboard) {
  const TPoint p = Control->ClientToScreen({X, Y});
  static_cast<TPopupMenu*>(FWindow.FindComponent("PopupMenuTable"))->Popup(p.X, p.Y, FromKeyboard);
}

void TTableMenu::Popping() {
  // Stopped before anything below is asked, so that the items are set for the table as the demo
  // leaves it.
  FHint.Demo.Stop();
  Item("MenuUndo")->SetEnabled(FHistory.CanUndo());
  Item("MenuRedo")->SetEnabled(FHistory.CanRedo());
  Item("MenuHint")->SetEnabled(FHint.CanHint());
  Item("MenuSolve")->SetEnabled(FTable.AtRest());
  // These stay usable except while a suit is falling, whereas the solver needs the table at rest.
  for (const char* name : {"MenuStart", "MenuNew", "MenuGiveUp"}) Item(name)->SetEnabled(!FTable.Falling);
  Item("MenuDealCopy")->SetEnabled(FTable.Trump != nullptr);
  Item("MenuFullScreen")->SetChecked(FWindow.FullScreen());
  const TCardDeck deck = ShownDeck();
  // Ticked only when the deck equals a default one, so either of the two options below takes this
  // tick away.
  Item("MenuDeckStandard")->SetChecked(deck == TCardDeck{});
  Item("MenuDeckFourColours")->SetChecked(deck.FourColours);
  Item("MenuDeckLargeIndex")->SetChecked(deck.LargeIndex);
  // The index is cast to the enum, so TableItems must keep the order of TTableColours; GlideItems
  // likewise that of TGlideSpeed.
  for (int t = 0; t < TableColoursCount; ++t) Item(TableItems[t])->SetChecked(FLayout.ShownTable() == TTableColours(t));
  Item("MenuDesktopLook")->SetChecked(DesktopLook());
  for (int i = 0; i < 3; ++i) Item(GlideItems[i])->SetChecked(FRecords.GlideSpeed() == TGlideSpeed(i));
}

void TTableMenu::ChooseGlideSpeed(const TObject* Chosen) {
  for (int i = 0; i < 3; ++i)
    if (Chosen == Item(GlideItems[i])) {
      FRecords.ChooseGlideSpeed(TGlideSpeed(i));
      TellChoice(GlideItems[i], true);
    }
}

void TTableMenu::ToggleWinnableOnly() {
  TMenuItem* item = Item("MenuWinnableOnly");
  // The tick itself holds this setting, which is why Popping does not set it. It is turned before
  // KeepSettings so that the new state is there to be kept.
  item->SetChecked(!item->Checked());
  FRecords.KeepSettings();
  TellChoice("MenuWinnableOnly", item->Checked());
}

void TTableMenu::ToggleFullScreen() {
  FWindow.SetFullScreen(!FWindow.FullScreen());
  TellChoice("MenuFullScreen", FWindow.FullScreen());
}

// By the item's caption, without the letter that chooses it from the keyboard.
void TTableMenu::TellChoice(const char* Name, bool On) {
  std::string caption = Item(Name)->Caption();
  // A caption "&Sound" is announced as "Sound".
  std::erase(caption, '&');
  FTable.Events.ChoiceChanged(caption, On);
}

void TTableMenu::ToggleSound() {
  TMenuItem* item = Item("MenuSound");
  item->SetChecked(!item->Checked());
  if (item->Checked()) Sound.Prepare();
  else Sound.Silence();
  FRecords.KeepSettings();
  TellChoice("MenuSound", item->Checked());
}

void TTableMenu::ChooseDeck(const TObject* Chosen) {
  // Starts from the deck now shown, so that turning one option leaves the other as it was; the
  // standard item clears both.
  TCardDeck deck = ShownDeck();
  if (Chosen == Item("MenuDeckStandard")) {
    deck = {};
    ShowDeck(deck);
    TellChoice("MenuDeckStandard", true);
  } else if (Chosen == Item("MenuDeckFourColours")) {
    deck.FourColours = !deck.FourColours;
    ShowDeck(deck);
    TellChoice("MenuDeckFourColours", deck.FourColours);
  } else if (Chosen == Item("MenuDeckLargeIndex")) {
    deck.LargeIndex = !deck.LargeIndex;
    ShowDeck(deck);
    TellChoice("MenuDeckLargeIndex", deck.LargeIndex);
  }
  FRecords.KeepSettings();
}

void TTableMenu::ChooseLook(const TObject* Chosen) {
  if (Chosen == Item("MenuDesktopLook")) {
    // A switch that turns at each choice, unlike the tables below, where choosing the one already
    // shown just shows it again.
    SetDesktopLook(!DesktopLook());
    FRecords.KeepSettings();
    TellChoice("MenuDesktopLook", DesktopLook());
    return;
  }
  for (int t = 0; t < TableColoursCount; ++t) {
    if (Chosen != Item(TableItems[t])) continue;
    FLayout.ShowTable(TTableColours(t));
    FRecords.KeepSettings();
    TellChoice(TableItems[t], true);
  }
}

void TTableMenu::ToggleVerdict() {
  TMenuItem* item = Item("MenuVerdict");
  item->SetChecked(!item->Checked());
  FRecords.KeepSettings();
  TellChoice("MenuVerdict", item->Checked());
  // Comes after the tick has turned, so that whoever looks at the item finds the new state.
  FHint.Verdict.ShownChanged();
}

// The cast is unchecked: Name must be that of a menu item in the window, and a new entry in the
// lists above needs its item there too.
TMenuItem* TTableMenu::Item(const char* Name) const { return static_cast<TMenuItem*>(FWindow.FindComponent(Name)); }

void TTableMenu::ShowStatistics() {
  // A deal starts from here only when the statistics box hands one back.
  if (const std::optional<std::string> deal = FRecords.ShowStatistics()) DealByNumber.DealNamed(*deal);
}
