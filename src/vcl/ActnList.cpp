/*
 * Binds keys from a form resource to handlers through QAction. SetActionList puts the action on
 * the window of the form owning the list, where Qt watches for its keys; a press fires triggered,
 * which runs Execute and so OnExecute.
 */
#include "ActnList.h"

#include "Controls.h"
#include "SysUtils.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QWidget>

#include <algorithm>

namespace {
QKeySequence KeysOf(const std::string& Text) {
  const QKeySequence keys = QKeySequence::fromString(QString::fromStdString(Text), QKeySequence::PortableText);
  if (keys.isEmpty() || keys[0].key() == Qt::Key_unknown) throw Exception("Invalid shortcut " + Text);
  return keys;
}

// The window whose keys reach the list's actions: that of the form that owns the list.
QWidget* WindowOf(const TActionList* List) {
  // While the form's base destructor frees the list, the form is no longer a TWinControl to this
  // cast, so the result is null and its deleted widget is not touched.
  const auto* form = List ? dynamic_cast<const TWinControl*>(List->Owner()) : nullptr;
  return form ? form->Handle() : nullptr;
}
}  // namespace

// Each SetActionList(nullptr) erases the action from FActions, which ends the loop; the actions
// themselves live on.
TActionList::~TActionList() {
  while (!FActions.empty()) FActions.back()->SetActionList(nullptr);
}

TAction::TAction(TComponent* AOwner) : TComponent(AOwner), FAction(std::make_unique<QAction>()) {
  QObject::connect(FAction.get(), &QAction::triggered, [this] { Execute(); });
}

TAction::~TAction() { SetActionList(nullptr); }

void TAction::SetActionList(TActionList* Value) {
  if (FActionList == Value) return;
  // Runs before FActionList changes, because the window is found through the old list.
  if (QWidget* window = WindowOf(FActionList)) window->removeAction(FAction.get());
  if (FActionList) std::erase(FActionList->FActions, this);
  FActionList = Value;
  if (FActionList) FActionList->FActions.push_back(this);
  if (QWidget* window = WindowOf(FActionList)) window->addAction(FAction.get());
}

void TAction::SetShortCut(const std::string& Value) {
  FShortCut = Value;
  UpdateKeys();
}

void TAction::SetSecondaryShortCuts(const std::vector<std::string>& Value) {
  FSecondaryShortCuts = Value;
  UpdateKeys();
}

void TAction::UpdateKeys() {
  QList<QKeySequence> keys;
  if (!FShortCut.empty()) keys.append(KeysOf(FShortCut));
  for (const std::string& key : FSecondaryShortCuts) keys.append(KeysOf(key));
  // Reached only when every text has parsed; a bad one throws earlier and leaves the QAction's
  // former keys.
  FAction->setShortcuts(keys);
}

bool TAction::Execute() {
  if (!OnExecute) return false;
  CallGuarded([this] { OnExecute(this); });
  return true;
}

void TAction::SetParentComponent(TComponent* Parent) {
  if (auto* list = dynamic_cast<TActionList*>(Parent)) SetActionList(list);
}

bool TAction::ReadProperty(const std::string& Name, const TPropertyValue& Value) {
  if (Name == "ShortCut") SetShortCut(Value.AsString());
  else if (Name == "SecondaryShortCuts") SetSecondaryShortCuts(Value.AsSet());
  else if (Name == "OnExecute") OnExecute = Value.AsHandler<TNotifyEvent>();
  else return TComponent::ReadProperty(Name, Value);
  return true;
}
