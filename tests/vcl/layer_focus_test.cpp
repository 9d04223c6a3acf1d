// Keyboard focus on buttons: the first in tab order on showing, Tab through the tab order across
// a panel, and Enter or Space clicking the focused button.
#include "layer_fixture.h"

namespace {

const char* const Buttons = R"(
object FormLayer: TFormLayer
  ClientWidth = 300
  ClientHeight = 200
  object ButtonE: TButton
    Left = 100
    Top = 10
    OnClick = Click
  end
  object PanelBar: TPanel
    Left = 0
    Top = 150
    Width = 300
    Height = 50
    TabOrder = 1
    object ButtonA: TButton
      Left = 10
      Top = 10
      TabOrder = 2
      OnClick = Click
    end
    object ButtonB: TButton
      Left = 100
      Top = 10
      TabOrder = 0
      OnClick = Click
    end
    object ButtonC: TButton
      Left = 200
      Top = 10
      TabOrder = 1
      OnClick = Click
    end
  end
  object ButtonD: TButton
    Left = 10
    Top = 10
    TabOrder = 0
    OnClick = Click
  end
end
)";

struct TClicks {
  std::vector<std::string> Names;
  void Click(TObject* Sender) { Names.push_back(static_cast<TComponent*>(Sender)->Name()); }
};

class LayerFocusTest : public LayerTest {
protected:
  void SetUp() override {
    Published.Handler("Click", &Clicks, &TClicks::Click);
    Open(Buttons);
  }
  void Key(Qt::Key K) { QTest::keyClick(Window(), K); }

  TClicks Clicks;
};

TEST_F(LayerFocusTest, TabFollowsTheTabOrderAcrossThePanelFromTheFirstControl) {
  // ButtonE, made first but given no tab order, comes last.
  EXPECT_EQ(FocusByTab({"ButtonA", "ButtonB", "ButtonC", "ButtonD", "ButtonE", "PanelBar"}, 5),
            (std::vector<std::string>{"ButtonD", "ButtonB", "ButtonC", "ButtonA", "ButtonE", "ButtonD"}));
  EXPECT_TRUE(Clicks.Names.empty());
}

TEST_F(LayerFocusTest, EnterAndSpaceClickTheFocusedButtonAndAMouseClickMovesTheFocus) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) Key(key);
  Click(Find<TButton>("ButtonC"));
  // Shown again, the window keeps the focus where it was.
  Form->Hide();
  Form->Show();
  EXPECT_EQ(Form->Handle()->focusWidget(), Find<TButton>("ButtonC")->Handle());
  Key(Qt::Key_Space);
  Key(Qt::Key_Return);
  EXPECT_EQ(Clicks.Names, (std::vector<std::string>{"ButtonD", "ButtonD", "ButtonD", "ButtonC", "ButtonC", "ButtonC"}));
}

}  // namespace
