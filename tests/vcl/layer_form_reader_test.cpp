// Reading form resources: controls, properties and events bound to the published fields and
// handlers, and the errors a faulty resource raises.
#include "layer_fixture.h"

#include "SysUtils.h"

namespace {

// Reads form texts and checks the components, properties and event bindings they produce, or the
// error they raise. SetUp registers the members of TForms under the names the texts use: its
// pointers are filled with the components of the same name, and its methods are bound to the
// events that name them. The methods append a line to Calls, which shows that an event reached the
// right handler with the right sender. Faulty texts must instead raise an exception whose message
// tells the place and the cause.
struct TForms {
  TImage* ImageA = nullptr;
  TPanel* PanelBar = nullptr;
  TButton* ButtonIn = nullptr;
  TTimer* TimerA = nullptr;
  std::vector<std::string> Calls;

  // The cast is unchecked, so these handlers need a sender that is a TComponent.
  void Click(TObject* Sender) { Calls.push_back("click " + static_cast<TComponent*>(Sender)->Name()); }
  void Timer(TObject* Sender) { Calls.push_back("timer " + static_cast<TComponent*>(Sender)->Name()); }
  void Down(TObject* Sender, TMouseButton, TShiftState, int X, int Y) {
    Calls.push_back("down " + static_cast<TComponent*>(Sender)->Name() + " " + std::to_string(X) + "," +
                    std::to_string(Y));
  }
};

class LayerFormReaderTest : public LayerTest {
protected:
  void SetUp() override {
    // The name error messages give for the text; the first faulty case looks for it.
    Published.Resource = "test.form";
    // The pointer's type counts as well as the name: a text that declares ImageA as a TButton is
    // an error.
    Published.Field("ImageA", F.ImageA);
    Published.Field("PanelBar", F.PanelBar);
    Published.Field("ButtonIn", F.ButtonIn);
    Published.Field("TimerA", F.TimerA);
    Published.Handler("ButtonInClick", &F, &TForms::Click);
    Published.Handler("TimerATimer", &F, &TForms::Timer);
    // Takes a button and a position, unlike the other two handlers, so a text that binds it to
    // OnClick must be refused.
    Published.Handler("ImageAMouseDown", &F, &TForms::Down);
  }

  TForms F;
};

TEST_F(LayerFormReaderTest, FillsThePublishedFieldsAndBindsTheHandlers) {
  Load(R"(
object FormLayer: TFormLayer
  Caption = 'It''s 開始'
  ClientWidth = 320
  ClientHeight = 240
  object ImageA: TImage
    Left = 5
    Top = -6
    Width = 30
    Height = 40
    Tag = 7
    OnMouseDown = ImageAMouseDown
  end
  object PanelBar: TPanel
    Left = 0
    Top = 200
    Width = 320
    Height = 40
    object ButtonIn: TButton
      Left = 10
      Top = 8
      Width = 80
      Height = 24
      Caption = 'OK'
      OnClick = ButtonInClick
    end
  end
  object TimerA: TTimer
    Enabled = False
    Interval = 250
    OnTimer = TimerATimer
  end
end
)");
  EXPECT_EQ(Form->Name(), "FormLayer");
  // Inside a quoted string two quotes stand for one.
  EXPECT_EQ(Form->Caption(), "It's 開始");
  EXPECT_EQ(Form->ClientWidth(), 320);
  ASSERT_TRUE(F.ImageA && F.PanelBar && F.ButtonIn && F.TimerA);
  // The form owns every component, even ButtonIn, whose parent is the panel.
  for (TComponent* c : std::initializer_list<TComponent*>{F.ImageA, F.PanelBar, F.ButtonIn, F.TimerA})
    EXPECT_EQ(c->Owner(), Form) << c->Name();
  EXPECT_EQ(F.ImageA->Parent(), Form);
  EXPECT_EQ(F.ButtonIn->Parent(), F.PanelBar);
  EXPECT_EQ(F.ImageA->BoundsRect(), Bounds(5, -6, 30, 40));
  EXPECT_EQ(F.ImageA->Tag(), 7);
  EXPECT_EQ(F.ButtonIn->BoundsRect(), Bounds(10, 8, 80, 24));
  EXPECT_EQ(F.ButtonIn->Caption(), "OK");
  EXPECT_FALSE(F.TimerA->Enabled());
  EXPECT_EQ(F.TimerA->Interval(), 250);

  // The form is not shown and the timer is disabled, so the events are raised by hand. The
  // position 3,4 must come back in the logged line.
  F.ImageA->OnMouseDown(F.ImageA, TMouseButton::mbLeft, 0, 3, 4);
  F.ButtonIn->Click();
  F.TimerA->OnTimer(F.TimerA);
  EXPECT_EQ(F.Calls, (std::vector<std::string>{"down ImageA 3,4", "click ButtonIn", "timer TimerA"}));
}

TEST_F(LayerFormReaderTest, FaultyResourceRaisesAnExceptionSayingWhereAndWhat) {
  const struct {
    const char* Text;
    std::vector<std::string> Said;
  } cases[] = {
      {"object FormLayer: TFormOther\nend", {"test.form", "line 1", "TFormOther"}},
      {"object FormLayer: TFormLayer\n  object ImageA: TPicture\n  end\nend", {"line 2", "unknown class TPicture"}},
      {"object FormLayer: TFormLayer\n  object ImageA: TImage\n    Colour = clTeal\n  end\nend",
       {"line 3", "Colour", "ImageA"}},
      {"object FormLayer: TFormLayer\n  Caption = 'open\nend", {"line 2", "unterminated string"}},
      {"object FormLayer: TFormLayer\n  object ButtonIn: TButton\n    OnClick = ImageAMouseDown\n  end\nend",
       {"line 3", "OnClick", "ImageAMouseDown"}},
      {"object FormLayer: TFormLayer\n  object ButtonIn: TButton\n    OnClick = Nowhere\n  end\nend",
       {"line 3", "OnClick", "Nowhere"}},
      {"object FormLayer: TFormLayer\n  object ButtonIn: TButton\n    Width = 'wide'\n  end\nend",
       {"line 3", "Width", "number"}},
      {"object FormLayer: TFormLayer\n  ClientWidth = 99999999999\nend", {"line 2", "number"}},
      {"object FormLayer: TFormLayer\n  object ImageA: TImage\n    Align = alMiddle\n  end\nend",
       {"line 3", "Align", "alMiddle"}},
      {"object FormLayer: TFormLayer\n  Color = $00GG0000\nend", {"line 2", "Color", "$00GG0000"}},
      {"object FormLayer: TFormLayer\n  object ImageA: TButton\n  end\nend", {"line 3", "ImageA", "TButton"}},
      {"object FormLayer: TFormLayer\n  object ImageA: TImage\n  end\n", {"line 4", "end"}},
      {"object FormLayer: TFormLayer\nend\nend", {"line 3", "end"}},
  };
  for (const auto& c : cases) {
    // A failed Load leaves its partly read form in Form, and the next Load would overwrite the
    // pointer, so the form is deleted first. Setting the pointer to null keeps the fixture's
    // destructor from deleting it again.
    delete std::exchange(Form, nullptr);
    try {
      Load(c.Text);
      ADD_FAILURE() << "no error for\n" << c.Text;
    } catch (const Exception& e) {
      // Checks pieces rather than the whole message, so its other wording may change.
      for (const std::string& s : c.Said)
        EXPECT_NE(e.Message().find(s), std::string::npos) << "\"" << e.Message() << "\" lacks " << s;
    }
  }
}

}  // namespace
