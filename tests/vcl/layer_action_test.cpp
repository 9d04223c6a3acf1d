// Actions: their shortcut keys run their handlers wherever the focus is in the form's window,
// while the keys the buttons use keep working.
#include "layer_fixture.h"

#include "ActnList.h"
#include "SysUtils.h"

namespace {

// The tests build a form from this resource text, press keys and compare the names its handlers
// logged with those expected, in order. The handlers are published by name before the text is
// read, as its OnClick, OnExecute and similar lines refer to them by name. Taking the logged names
// also empties the log, so each check sees only the calls made since the one before.
const char* const Actions = R"(
object FormLayer: TFormLayer
  ClientWidth = 300
  ClientHeight = 100
  object ButtonA: TButton
    Left = 10
    Top = 10
    TabOrder = 0
    OnClick = Log
  end
  object ButtonB: TButton
    Left = 100
    Top = 10
    TabOrder = 1
    OnClick = Log
  end
  object ActionList: TActionList
    OnExecute = LogList
    object ActionBack: TAction
      ShortCut = 'Ctrl+Z'
      OnExecute = Log
    end
    object ActionAgain: TAction
      ShortCut = 'Ctrl+Shift+Z'
      SecondaryShortCuts = ['Ctrl+Y']
      OnExecute = Log
    end
    object ActionLetter: TAction
      ShortCut = 'H'
      OnExecute = Log
    end
  end
end
)";

// Both handlers write to one vector, so a comparison also checks their order. The list's handler
// receives the action as Sender, not the list, hence entries such as "list before ActionAgain".
struct TCalls {
  std::vector<std::string> Names;
  void Log(TObject* Sender) { Names.push_back(static_cast<TComponent*>(Sender)->Name()); }
  void LogList(TObject* Sender) { Names.push_back("list before " + static_cast<TComponent*>(Sender)->Name()); }
};

class LayerActionTest : public LayerTest {
protected:
  void SetUp() override {
    Published.Handler("Log", &Calls, &TCalls::Log);
    Published.Handler("LogList", &Calls, &TCalls::LogList);
  }
  void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) { QTest::keyClick(Window(), K, M); }
  std::vector<std::string> Take() { return std::exchange(Calls.Names, {}); }

  TCalls Calls;
};

TEST_F(LayerActionTest, ReadFromTheResourceIntoTheirList) {
  Load(Actions);
  auto* list = Find<TActionList>("ActionList");
  auto* again = Find<TAction>("ActionAgain");
  ASSERT_TRUE(list && again);
  EXPECT_EQ(list->Actions().size(), 3u);
  EXPECT_EQ(again->ActionList(), list);
  EXPECT_EQ(again->Owner(), Form);
  EXPECT_EQ(again->ShortCut(), "Ctrl+Shift+Z");
  EXPECT_EQ(again->SecondaryShortCuts(), (std::vector<std::string>{"Ctrl+Y"}));
  // Run directly, without a key, an action still goes through its list's handler before its own.
  EXPECT_TRUE(again->Execute());
  EXPECT_EQ(Take(), (std::vector<std::string>{"list before ActionAgain", "ActionAgain"}));
}

TEST_F(LayerActionTest, ShortCutsActWhicheverButtonHasTheFocus) {
  Open(Actions);
  for (const char* focused : {"ButtonA", "ButtonB"}) {
    SCOPED_TRACE(focused);
    Find<TButton>(focused)->SetFocus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_Y, Qt::ControlModifier);
    Key(Qt::Key_H);
    // Keys that are no shortcut do nothing; Space still clicks the focused button.
    Key(Qt::Key_Z);
    // H alone is a shortcut, so this shows that an extra modifier keeps it from matching.
    Key(Qt::Key_H, Qt::ControlModifier);
    Key(Qt::Key_Space);
    // The list hears each action first.
    EXPECT_EQ(Take(), (std::vector<std::string>{"list before ActionBack", "ActionBack", "list before ActionAgain",
                                                "ActionAgain", "list before ActionAgain", "ActionAgain",
                                                "list before ActionLetter", "ActionLetter", focused}));
  }
  // Tab still moves the focus, Enter still clicks.
  Key(Qt::Key_Tab);
  // The loop left the focus on ButtonB, last in the tab order, so Tab wraps round to ButtonA and
  // Enter clicks that.
  Key(Qt::Key_Return);
  EXPECT_EQ(Take(), (std::vector<std::string>{"ButtonA"}));
}

TEST_F(LayerActionTest, KeysOfAnotherWindowDoNotReachTheActions) {
  Open(Actions);
  QWidget other;
  other.resize(50, 50);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  QTest::keyClick(&other, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(&other, Qt::Key_H);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LayerActionTest, FreedActionsAndListsLeaveNoKeyBehind) {
  Open(Actions);
  delete Find<TAction>("ActionBack");
  Key(Qt::Key_Z, Qt::ControlModifier);
  Key(Qt::Key_H);
  EXPECT_EQ(Take(), (std::vector<std::string>{"list before ActionLetter", "ActionLetter"}));
  // The form owns the actions, so ActionLetter outlives its list: it can still be found, but has
  // no list and its key does nothing.
  delete Find<TActionList>("ActionList");
  EXPECT_EQ(Find<TAction>("ActionLetter")->ActionList(), nullptr);
  Key(Qt::Key_H);
  EXPECT_TRUE(Take().empty());
}

TEST_F(LayerActionTest, AnUnknownKeyIsAnErrorOfTheResource) {
  // In the second case 'Y' is a valid key, so the error must come from a later element of the set.
  for (const char* key : {"'Ctrl+Banana'", "['Y', 'Shift+Nothing']"}) {
    SCOPED_TRACE(key);
    // Form is null before the old form is destroyed, so no stale pointer remains when Load throws.
    delete std::exchange(Form, nullptr);
    const std::string property = key[0] == '[' ? "SecondaryShortCuts" : "ShortCut";
    try {
      Load("object FormLayer: TFormLayer\n  object ActionList: TActionList\n    object ActionA: TAction\n      " +
           property + " = " + key + "\n    end\n  end\nend");
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find("line 4"), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find(property), std::string::npos) << e.Message();
    }
  }
}

}  // namespace
