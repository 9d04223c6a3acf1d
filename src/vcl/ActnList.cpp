/*
 * Turns shortcut text into key codes, keeps actions and their lists linked both ways, and finds
 * and runs the action for a key. SetActionList is where the link changes, so both destructors go
 * through it and neither side keeps a pointer to a dead other.
 */
#include "ActnList.h"

#include "SysUtils.h"

#include <QKeySequence>

#include <algorithm>

namespace {
QKeySequence KeysOf(const std::string& Text) {
  const QKeySequence keys = QKeySequence::fromString(QString::fromStdString(Text), QKeySequence::PortableText);
  // Emptiness is tested first, since keys[0] needs an element. Callers use just the first key: of
  // "Ctrl+K, Ctrl+C" only Ctrl+K counts.
  if (keys.isEmpty() || keys[0].key() == Qt::Key_unknown) throw Exception("Invalid shortcut " + Text);
  return keys;
}
}  // namespace

TActionList::~TActionList() {
  while (!FActions.empty()) FActions.back()->SetActionList(nullptr);
}

bool TActionList::ReadProperty(const std::string& Name, const TPropertyValue& Value) {
  if (Name != "OnExecute") return TComponent::ReadProperty(Name, Value);
  OnExecute = Value.AsHandler<TNotifyEvent>();
  return true;
}

TAction::TAction(TComponent* AOwner) : TComponent(AOwner) {}

TAction::~TAction() { SetActionList(nullptr); }

void TAction::SetActionList(TActionList* Value) {
  // Returning early keeps the action's place in the list, which decides between two actions with
  // the same key.
  if (FActionList == Value) return;
  if (FActionList) std::erase(FActionList->FActions, this);
  FActionList = Value;
  if (FActionList) FActionList->FActions.push_back(this);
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
  FKeys.clear();
  // An empty main shortcut means none, but an empty secondary one throws in KeysOf.
  if (!FShortCut.empty()) FKeys.push_back(KeysOf(FShortCut)[0].toCombined());
  for (const std::string& key : FSecondaryShortCuts) FKeys.push_back(KeysOf(key)[0].toCombined());
}

bool TAction::HasShortCut(int Key) const { return std::find(FKeys.begin(), FKeys.end(), Key) != FKeys.end(); }

bool TAction::Execute() {
  // Without a handler of its own the action runs nothing, the list's handler included.
  if (!OnExecute) return false;
  CallGuarded([this] {
    if (FActionList && FActionList->OnExecute) FActionList->OnExecute(this);
    OnExecute(this);
  });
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

// The first match wins, in the order of Owner's components and then of each list's actions.
TAction* ActionOfShortCut(const TComponent& Owner, int Key) {
  for (TComponent* component : Owner.Components())
    if (const auto* list = dynamic_cast<const TActionList*>(component))
      for (TAction* action : list->Actions())
        if (action->HasShortCut(Key)) return action;
  return nullptr;
}
