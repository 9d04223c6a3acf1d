// A graphic control as a keyboard stop: its place in the tab order after the windowed controls
// before it, no focus by a click, its keys while it has the focus and the others passed on, and
// the focus frame its parent draws; and the items a screen reader sees where a control draws
// itself.
#include "layer_fixture.h"

#include "Accessibility.h"

#include <QAccessible>

namespace {

const char* const TabStopForm = R"(
object FormLayer: TFormLayer
  ClientWidth = 300
  ClientHeight = 200
  Color = clWhite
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
    object ButtonB: TButton
      Left = 100
      Top = 10
      TabOrder = 1
    end
  end
end
)";

// Uses the digit keys and Enter; leaves the others.
struct TKeyLog {
  std::vector<std::string> Keys;
  void Key(TObject*, unsigned short& Key, TShiftState) {
    if (!(Key >= '0' && Key <= '9') && Key != VK_RETURN) return;
    Keys.push_back(Key == VK_RETURN ? "Enter" : std::string(1, char(Key)));
    Key = 0;
  }
};

class LayerKeyboard : public LayerTest {
protected:
  void SetUp() override {
    Published.Handler("Keys", &Log, &TKeyLog::Key);
    Open(TabStopForm);
  }
  void Key(Qt::Key K) { QTest::keyClick(QApplication::focusWidget(), K); }
  std::string Focused() { return FocusedOf({"ImagePad", "ButtonA", "ButtonB"}); }

  TKeyLog Log;
};

TEST_F(LayerKeyboard, TheGraphicTabStopFollowsTheButtonsAndTakesItsKeys) {
  EXPECT_EQ(FocusByTab({"ImagePad", "ButtonA", "ButtonB"}, 3),
            (std::vector<std::string>{"ButtonA", "ButtonB", "ImagePad", "ButtonA"}));
  Key(Qt::Key_Backtab);
  ASSERT_EQ(Focused(), "ImagePad");
  Key(Qt::Key_3);
  Key(Qt::Key_Return);
  Key(Qt::Key_Left);  // not used: no entry
  EXPECT_EQ(Log.Keys, (std::vector<std::string>{"3", "Enter"}));

  // A click on the pad leaves the focus where it was; keys then go to the button.
  Find<TButton>("ButtonA")->SetFocus();
  QTest::mouseClick(Window(), Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_EQ(Focused(), "ButtonA");
  Key(Qt::Key_5);
  EXPECT_EQ(Log.Keys.size(), 2u);
}

TEST_F(LayerKeyboard, TheFocusFrameIsDrawnOnlyWhileTheControlHasTheFocus) {
  TImage* pad = Find<TImage>("ImagePad");
  pad->SetFocusRect(Bounds(20, 20, 40, 30));
  const auto grab = [this] { return Form->Handle()->grab(QRect(0, 0, 300, 150)).toImage().convertToFormat(QImage::Format_RGB32); };
  const QImage plain = grab();
  pad->SetFocus();
  QApplication::processEvents();
  const QImage framed = grab();
  // A band four pixels wide round the outside, yellow between two black lines; inside, nothing.
  const QRect inner(20, 20, 40, 30), outer = inner.adjusted(-4, -4, 4, 4);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 300; ++x) {
      const QPoint p(x, y);
      const bool edge = !outer.adjusted(1, 1, -1, -1).contains(p) || inner.adjusted(-1, -1, 1, 1).contains(p);
      const QRgb want = !outer.contains(p) || inner.contains(p) ? plain.pixel(p) : edge ? qRgb(0, 0, 0) : qRgb(255, 224, 0);
      ASSERT_EQ(framed.pixel(p), want) << x << "," << y;
    }
  pad->SetFocusRect(Bounds(100, 100, 10, 10));
  Find<TButton>("ButtonB")->SetFocus();
  QApplication::processEvents();
  EXPECT_EQ(grab(), plain);
}

TEST_F(LayerKeyboard, ItemsShowUnderTheHostWithTheirNamesPlacesAndFocus) {
  TImage* pad = Find<TImage>("ImagePad");
  TAccessibleItem group(Form, TAccessibleRole::arList);
  TAccessibleItem first(Form, TAccessibleRole::arListItem);
  TAccessibleItem second(Form, TAccessibleRole::arListItem);
  group.SetName("group");
  group.SetBounds(Bounds(10, 10, 100, 100));
  first.SetName("first");
  first.SetDescription("the first");
  first.SetControl(pad);
  second.SetName("second");
  second.SetBounds(Bounds(30, 40, 5, 6));
  group.SetChildren({&first, &second});
  Form->SetAccessibleItems({&group});

  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form->Handle());
  ASSERT_EQ(window->childCount(), 2) << "the panel, then the group";
  QAccessibleInterface* list = window->child(1);
  EXPECT_EQ(list->text(QAccessible::Name), "group");
  EXPECT_EQ(list->role(), QAccessible::List);
  EXPECT_EQ(window->indexOfChild(list), 1);
  ASSERT_EQ(list->childCount(), 2);
  EXPECT_EQ(list->child(0)->text(QAccessible::Description), "the first");
  EXPECT_EQ(list->child(0)->rect(), QRect(Form->Handle()->mapToGlobal(QPoint(0, 0)), QSize(300, 150)));
  EXPECT_EQ(list->child(1)->rect(), QRect(Form->Handle()->mapToGlobal(QPoint(30, 40)), QSize(5, 6)));
  EXPECT_EQ(list->child(1)->parent(), list);
  EXPECT_EQ(list->childAt(list->child(1)->rect().center().x(), list->child(1)->rect().center().y()), list->child(1));

  // Listed by another item, an item leaves the first.
  TAccessibleItem other(Form, TAccessibleRole::arList);
  other.SetChildren({&second});
  EXPECT_EQ(list->childCount(), 1);
  EXPECT_EQ(second.Parent(), &other);

  // The focus: the item, while the host's widget has the keyboard.
  first.SetFocus();
  EXPECT_FALSE(first.Focused());
  pad->SetFocus();
  EXPECT_TRUE(first.Focused());
  EXPECT_EQ(window->focusChild(), list->child(0));
  EXPECT_TRUE(list->child(0)->state().focused);
  Form->SetAccessibleItems({});
}

}  // namespace
