// Pop-up menus: a menu of items shown where the program asks, in the classic look, each item
// with its caption, the key that does the same shown beside it, and greyed while disabled.
//
//   object PopupMenuTable: TPopupMenu
//     Caption = 'Table menu'
//     OnPopup = PopupMenuTablePopup
//     object MenuUndo: TMenuItem
//       Caption = '元に戻す'
//       ShortCut = 'Ctrl+Z'
//       OnClick = ActionUndoExecute
//     end
//     object MenuLine: TMenuItem
//       Caption = '-'
//     end
//     object MenuLook: TMenuItem
//       Caption = '見た目'
//       object MenuPlain: TMenuItem
//         Caption = '標準'
//       end
//     end
//   end
//
// An item that holds items opens them as a menu of their own beside it.
#pragma once

#include "Classes.h"

#include <memory>
#include <string>
#include <vector>

class QAction;
class QFont;
class QMenu;
class TPopupMenu;

class TMenuItem : public TComponent {
public:
  explicit TMenuItem(TComponent* AOwner);
  ~TMenuItem() override;

  // A caption of "-" makes the item a separator line.
  std::string Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  // Only shown: the key itself belongs to whatever the program binds it to.
  std::string ShortCut() const { return FShortCut; }
  void SetShortCut(const std::string& Value);
  bool Enabled() const;
  void SetEnabled(bool Value);
  // A check mark beside the caption. Choosing the item leaves it as it was: its OnClick decides.
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value);
  TNotifyEvent OnClick;
  // Chooses the item as the player would: its OnClick runs.
  void Click();
  // The items of the menu it opens, if any.
  const std::vector<TMenuItem*>& Items() const { return FItems; }

  void SetParentComponent(TComponent* Parent) override;
  bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;

private:
  friend class TPopupMenu;
  void UpdateText();
  void Add(TMenuItem* Item);
  void Remove(TMenuItem* Item);
  // The font of the menus it opens, and theirs.
  void SetMenuFont(const QFont& Font);

  TPopupMenu* FMenu = nullptr;
  TMenuItem* FParentItem = nullptr;
  std::vector<TMenuItem*> FItems;
  std::unique_ptr<QMenu> FSubMenu;
  std::string FCaption;
  std::string FShortCut;
  bool FChecked = false;
  std::unique_ptr<QAction> FAction;
};

class TPopupMenu : public TComponent {
public:
  explicit TPopupMenu(TComponent* AOwner);
  ~TPopupMenu() override;

  const std::vector<TMenuItem*>& Items() const { return FItems; }
  // Runs OnPopup, then shows the menu with its top left at the point of the screen, in the font
  // of the form that owns it; returns at once, the menu staying until an item is chosen or the
  // player presses elsewhere. Opened from the keyboard, its first item is selected, so that the
  // keys and a screen reader start there.
  void Popup(int X, int Y, bool FromKeyboard = false);
  // The same, with the menu's bottom right corner at the point, as a menu opened from a button
  // whose top right corner is there; the screen may push it elsewhere.
  void PopupAbove(int X, int Y, bool FromKeyboard = false);
  // The menu's name, as a screen reader reads it; the menu shows no title.
  std::string Caption() const;
  void SetCaption(const std::string& Value);
  // Whether the menu is on the screen.
  bool Visible() const;
  TNotifyEvent OnPopup;

  bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;

private:
  friend class TMenuItem;
  // Runs OnPopup and gives the menus the form's font, before the menu shows at the point.
  void Prepare();
  void Show(int X, int Y, bool FromKeyboard);
  void Add(TMenuItem* Item);
  void Remove(TMenuItem* Item);

  std::vector<TMenuItem*> FItems;
  std::unique_ptr<QMenu> FMenu;
};
