// The keys a screen reader keeps: the window matches its shortcuts only once the key reaches it,
// after the accessibility bridge has had it, and while a screen reader listens, its review keys
// on the keypad and keys pressed with its modifier held reach neither a shortcut nor a graphic
// tab stop.
#include "layer_fixture.h"

#include "Accessibility.h"
#include "ActnList.h"

#include <QKeyEvent>

namespace {

const char* const KeysForm = R"(
object FormLayer: TFormLayer
  ClientWidth = 300
  ClientHeight = 200
  object ImagePad: TImage
    Left = 0
    Top = 0
    Width = 300
    Height = 150
    TabStop = True
    TabOrder = 1
    OnKeyDown = Keys
  end
  object PanelBar: TPanel
    Left = 0
    Top = 150
    Width = 300
    Height = 50
    TabOrder = 0
    object ButtonA: TButton
      Left = 10
      Top = 10
      TabOrder = 0
    end
  end
  object ActionList: TActionList
    object ActionLetter: TAction
      ShortCut = 'H'
      OnExecute = Action
    end
    object ActionBack: TAction
      ShortCut = 'Ctrl+Z'
      OnExecute = Action
    end
  end
end
)";

// The pad uses digits, Enter and Up; the actions log their names.
struct TLog {
  std::vector<std::string> Entries;
  void Key(TObject*, unsigned short& Key, TShiftState) {
    if (Key >= '0' && Key <= '9') Entries.push_back(std::string(1, char(Key)));
    else if (Key == VK_RETURN) Entries.push_back("Enter");
    else if (Key == VK_UP) Entries.push_back("Up");
    else return;
    Key = 0;
  }
  void Action(TObject* Sender) { Entries.push_back(static_cast<TComponent*>(Sender)->Name()); }
};

// Takes every key as the system gives it, as the accessibility bridge does while it asks the
// screen reader.
class TKeyTaker : public QObject {
public:
  TKeyTaker() { qApp->installEventFilter(this); }

protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    return (Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease) && Event->spontaneous();
  }
};

class LayerScreenReaderKeys : public LayerTest {
protected:
  void SetUp() override {
    Published.Handler("Keys", &Log, &TLog::Key);
    Published.Handler("Action", &Log, &TLog::Action);
    Open(KeysForm);
  }
  void TearDown() override { SetScreenReaderAssumed(false); }
  void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) { QTest::keyClick(Window(), K, M); }
  std::vector<std::string> Take() { return std::exchange(Log.Entries, {}); }

  TLog Log;
};

TEST_F(LayerScreenReaderKeys, ShortCutsActOnlyOnTheKeysTheWindowGets) {
  for (const char* focused : {"ImagePad", "ButtonA"}) {
    SCOPED_TRACE(focused);
    Find<TControl>(focused)->SetFocus();
    {
      const TKeyTaker taker;
      Key(Qt::Key_H);
      Key(Qt::Key_Z, Qt::ControlModifier);
      EXPECT_TRUE(Take().empty()) << "a key taken on its way ran its action";
    }
    // Handed on later, as the bridge hands on a key the screen reader leaves.
    QCoreApplication::postEvent(QApplication::focusWidget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_H, Qt::NoModifier, "h"));
    QCoreApplication::postEvent(QApplication::focusWidget(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier));
    QApplication::processEvents();
    EXPECT_EQ(Take(), (std::vector<std::string>{"ActionLetter", "ActionBack"}));
  }
}

TEST_F(LayerScreenReaderKeys, TheReadersKeysDoNothingWhileOneListens) {
  Find<TControl>("ImagePad")->SetFocus();
  const struct {
    const char* What;
    bool Reader;
    Qt::Key Held;  // Qt::Key_unknown: none
    Qt::KeyboardModifiers HeldModifiers;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    std::vector<std::string> Used;
  } cases[] = {
      {"keypad Up, no reader", false, Qt::Key_unknown, {}, Qt::Key_Up, Qt::KeypadModifier, {"Up"}},
      {"H with Insert, no reader", false, Qt::Key_Insert, {}, Qt::Key_H, {}, {"ActionLetter"}},
      {"Up", true, Qt::Key_unknown, {}, Qt::Key_Up, {}, {"Up"}},
      {"H", true, Qt::Key_unknown, {}, Qt::Key_H, {}, {"ActionLetter"}},
      {"keypad Up", true, Qt::Key_unknown, {}, Qt::Key_Up, Qt::KeypadModifier, {}},
      {"keypad Enter", true, Qt::Key_unknown, {}, Qt::Key_Enter, Qt::KeypadModifier, {}},
      {"keypad 8 with Num Lock", true, Qt::Key_unknown, {}, Qt::Key_8, Qt::KeypadModifier, {"8"}},
      {"H with Insert", true, Qt::Key_Insert, {}, Qt::Key_H, {}, {}},
      {"H with the keypad's Insert", true, Qt::Key_Insert, Qt::KeypadModifier, Qt::Key_H, {}, {}},
      {"Ctrl+Z with Insert", true, Qt::Key_Insert, {}, Qt::Key_Z, Qt::ControlModifier, {}},
      {"3 with Caps Lock", true, Qt::Key_CapsLock, {}, Qt::Key_3, {}, {}},
      {"Enter with Caps Lock", true, Qt::Key_CapsLock, {}, Qt::Key_Return, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    SetScreenReaderAssumed(c.Reader);
    if (c.Held != Qt::Key_unknown) QTest::keyPress(Window(), c.Held, c.HeldModifiers);
    Key(c.Key, c.Modifiers);
    if (c.Held != Qt::Key_unknown) QTest::keyRelease(Window(), c.Held, c.HeldModifiers);
    EXPECT_EQ(Take(), c.Used);
    // Once the modifier is let go, keys act again.
    Key(Qt::Key_3);
    EXPECT_EQ(Take(), std::vector<std::string>{"3"});
  }
}

}  // namespace
