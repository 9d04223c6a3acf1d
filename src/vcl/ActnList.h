// Actions: non-visual components that run a handler when the player presses their shortcut key
// anywhere in the window of the form that owns them, whichever control has the focus. The window
// matches the key as it handles it, after a screen reader has had it, not before as the
// platform's own shortcuts would.
//
//   object ActionList: TActionList
//     OnExecute = ActionListExecute
//     object ActionUndo: TAction
//       ShortCut = 'Ctrl+Z'
//       SecondaryShortCuts = ['Ctrl+Y']
//       OnExecute = ActionUndoExecute
//     end
//   end
#pragma once

#include "Classes.h"

#include <string>
#include <vector>

class TAction;

// Groups the actions of a form; their keys act in the window of the form that owns the list.
class TActionList : public TComponent {
public:
  using TComponent::TComponent;
  ~TActionList() override;

  const std::vector<TAction*>& Actions() const { return FActions; }
  // Runs before any of the list's actions runs its own handler, with that action as the sender:
  // what every key of the window's should do first, whichever it is.
  TNotifyEvent OnExecute;

  bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;

private:
  friend class TAction;
  std::vector<TAction*> FActions;
};

class TAction : public TComponent {
public:
  explicit TAction(TComponent* AOwner);
  ~TAction() override;

  TActionList* ActionList() const { return FActionList; }
  void SetActionList(TActionList* Value);

  // Keys in the platform's portable text, such as "Ctrl+Shift+Z" or "H"; empty for none.
  std::string ShortCut() const { return FShortCut; }
  void SetShortCut(const std::string& Value);
  const std::vector<std::string>& SecondaryShortCuts() const { return FSecondaryShortCuts; }
  void SetSecondaryShortCuts(const std::vector<std::string>& Value);

  TNotifyEvent OnExecute;
  // Runs OnExecute as a press of the shortcut would; false when there is no handler.
  bool Execute();
  // Whether the key is one of its shortcuts: the platform's key code with its modifiers.
  bool HasShortCut(int Key) const;

  void SetParentComponent(TComponent* Parent) override;
  bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;

private:
  void UpdateKeys();

  TActionList* FActionList = nullptr;
  std::string FShortCut;
  std::vector<std::string> FSecondaryShortCuts;
  std::vector<int> FKeys;
};

// For the layer's windows: the action of a list that Owner owns with the key (as HasShortCut
// takes it) among its shortcuts, or null.
TAction* ActionOfShortCut(const TComponent& Owner, int Key);
