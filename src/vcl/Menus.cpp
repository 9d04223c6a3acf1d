#include "Menus.h"

#include "Controls.h"
#include "SysUtils.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include <algorithm>

// ---- TMenuItem ----

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner), FAction(std::make_unique<QAction>()) {
  // With FChecked true, Qt has already switched the action to unchecked here; the mark is put back
  // before Click, so a change OnClick makes to it stands.
  QObject::connect(FAction.get(), &QAction::triggered, [this] {
    // Qt turns a checked item's mark off as it is chosen; the mark is the program's to set.
    FAction->setChecked(FChecked);
    Click();
  });
}

TMenuItem::~TMenuItem() {
  while (!FItems.empty()) Remove(FItems.back());
  if (FMenu) FMenu->Remove(this);
  if (FParentItem) FParentItem->Remove(this);
}

void TMenuItem::Add(TMenuItem* Item) {
  if (!FSubMenu) {
    FSubMenu = std::make_unique<QMenu>();
    FSubMenu->setTitle(QString::fromStdString(FCaption));
    FAction->setMenu(FSubMenu.get());
  }
  Item->FParentItem = this;
  FItems.push_back(Item);
  FSubMenu->addAction(Item->FAction.get());
}

void TMenuItem::Remove(TMenuItem* Item) {
  Item->FParentItem = nullptr;
  FSubMenu->removeAction(Item->FAction.get());
  std::erase(FItems, Item);
}

void TMenuItem::SetMenuFont(const QFont& Font) {
  if (!FSubMenu) return;
  FSubMenu->setFont(Font);
  for (TMenuItem* item : FItems) item->SetMenuFont(Font);
}

void TMenuItem::SetCaption(const std::string& Value) {
  FCaption = Value;
  FAction->setSeparator(Value == "-");
  // A menu it opens is named by its caption for a screen reader.
  if (FSubMenu) FSubMenu->setTitle(QString::fromStdString(Value));
  UpdateText();
}

void TMenuItem::SetShortCut(const std::string& Value) {
  FShortCut = Value;
  UpdateText();
}

// The key shows in a column of its own at the right; a screen reader reads it as the item's
// key, apart from its name.
void TMenuItem::UpdateText() {
  // A separator has no text: styles other than the classic one draw a separator's text as a heading.
  FAction->setText(FAction->isSeparator() ? QString() : QString::fromStdString(FCaption));
  FAction->setShortcut(QKeySequence::fromString(QString::fromStdString(FShortCut), QKeySequence::PortableText));
  FAction->setShortcutVisibleInContextMenu(true);
}

bool TMenuItem::Enabled() const { return FAction->isEnabled(); }
void TMenuItem::SetEnabled(bool Value) { FAction->setEnabled(Value); }

// Only a checked item is checkable, so that an unchecked one shows no empty box beside it.
void TMenuItem::SetChecked(bool Value) {
  FChecked = Value;
  FAction->setCheckable(Value);
  FAction->setChecked(Value);
}

void TMenuItem::Click() {
  // A disabled item does nothing, even when the program itself calls this.
  if (OnClick && Enabled()) CallGuarded([this] { OnClick(this); });
}

void TMenuItem::SetParentComponent(TComponent* Parent) {
  if (auto* menu = dynamic_cast<TPopupMenu*>(Parent)) menu->Add(this);
  else if (auto* item = dynamic_cast<TMenuItem*>(Parent)) item->Add(this);
}

bool TMenuItem::ReadProperty(const std::string& Name, const TPropertyValue& Value) {
  if (Name == "Caption") SetCaption(Value.AsString());
  else if (Name == "ShortCut") SetShortCut(Value.AsString());
  else if (Name == "Enabled") SetEnabled(Value.AsBoolean());
  else if (Name == "Checked") SetChecked(Value.AsBoolean());
  else if (Name == "OnClick") OnClick = Value.AsHandler<TNotifyEvent>();
  else return TComponent::ReadProperty(Name, Value);
  return true;
}

// ---- TPopupMenu ----

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), FMenu(std::make_unique<QMenu>()) {}

// Remove shortens FItems, which ends the loop, and clears each item's FMenu, so items that outlive
// the menu don't call back into it.
TPopupMenu::~TPopupMenu() {
  while (!FItems.empty()) Remove(FItems.back());
}

void TPopupMenu::Add(TMenuItem* Item) {
  Item->FMenu = this;
  FItems.push_back(Item);
  FMenu->addAction(Item->FAction.get());
}

void TPopupMenu::Remove(TMenuItem* Item) {
  Item->FMenu = nullptr;
  FMenu->removeAction(Item->FAction.get());
  std::erase(FItems, Item);
}

void TPopupMenu::Prepare() {
  if (OnPopup) CallGuarded([this] { OnPopup(this); });
  if (const auto* form = dynamic_cast<const TWinControl*>(Owner())) {
    FMenu->setFont(form->Handle()->font());
    for (TMenuItem* item : FItems) item->SetMenuFont(form->Handle()->font());
  }
}

void TPopupMenu::Show(int X, int Y, bool FromKeyboard) {
  FMenu->popup(QPoint(X, Y));
  if (FromKeyboard && !FItems.empty()) FMenu->setActiveAction(FItems.front()->FAction.get());
}

void TPopupMenu::Popup(int X, int Y, bool FromKeyboard) {
  Prepare();
  Show(X, Y, FromKeyboard);
}

// Its size as it will show: after OnPopup has greyed and checked its items, in the form's font.
void TPopupMenu::PopupAbove(int X, int Y, bool FromKeyboard) {
  Prepare();
  const QSize size = FMenu->sizeHint();
  Show(X - size.width(), Y - size.height(), FromKeyboard);
}

void TPopupMenu::SetCaption(const std::string& Value) { FMenu->setAccessibleName(QString::fromStdString(Value)); }

std::string TPopupMenu::Caption() const { return FMenu->accessibleName().toStdString(); }

bool TPopupMenu::Visible() const { return FMenu->isVisible(); }

bool TPopupMenu::ReadProperty(const std::string& Name, const TPropertyValue& Value) {
  if (Name == "OnPopup") OnPopup = Value.AsHandler<TNotifyEvent>();
  else if (Name == "Caption") SetCaption(Value.AsString());
  else return TComponent::ReadProperty(Name, Value);
  return true;
}
