// Aligned and anchored controls follow the size of their form, however it is resized.
#include "layer_fixture.h"

namespace {

// Lays out a 300 x 200 form whose picture fills what the bar along the bottom leaves, then changes
// sizes and checks where the controls end up. The resizing test works out the expected rectangles
// from the new client size alone, so the same formulas serve for each size. The form text already
// agrees with them, so reading it must move nothing. Its resizes act on one form in turn, each
// starting from the layout the last one left.
const char* const Table = R"(
object FormLayer: TFormLayer
  ClientWidth = 300
  ClientHeight = 200
  object ImageTable: TImage
    Left = 0
    Top = 0
    Width = 300
    Height = 159
    Align = alClient
  end
  object PanelBar: TPanel
    Left = 0
    Top = 159
    Width = 300
    Height = 41
    Align = alBottom
    object ButtonRight: TButton
      Left = 214
      Top = 11
      Width = 75
      Height = 25
      Anchors = [akTop, akRight]
    end
    object ButtonLeft: TButton
      Left = 15
      Top = 14
      Width = 75
      Height = 25
    end
  end
end
)";

QRect BoundsOf(const TControl* C) { return QRect(C->Left(), C->Top(), C->Width(), C->Height()); }

class LayerLayoutTest : public LayerTest {
protected:
  void SetUp() override { Open(Table); }

  // Every control where the layout puts it in a client area of W x H.
  void ExpectLayout(int W, int H, const char* How) {
    // The 41 is the bar's height and the 11 the gap right of the button, 300 - 214 - 75. At 500 x
    // 260 the picture is 500 x 219, the bar starts at 219 and the right button at 414.
    const QRect expected[] = {{0, 0, W, H - 41}, {0, H - 41, W, 41}, {W - 11 - 75, 11, 75, 25}, {15, 14, 75, 25}};
    const char* const names[] = {"ImageTable", "PanelBar", "ButtonRight", "ButtonLeft"};
    for (int i = 0; i < 4; ++i) {
      const TControl* c = Find<TControl>(names[i]);
      EXPECT_EQ(BoundsOf(c), expected[i]) << names[i] << ", " << How;
      // A windowed control also has a widget, whose geometry is relative to its parent and must
      // agree with the control's own bounds.
      if (const auto* w = dynamic_cast<const TWinControl*>(c)) {
        EXPECT_EQ(w->Handle()->geometry(), expected[i]) << names[i] << "'s widget, " << How;
      }
    }
  }
};

TEST_F(LayerLayoutTest, ClientAndBottomAlignedControlsFillTheFormAndRightAnchorsKeepTheirDistance) {
  ExpectLayout(300, 200, "as read");
  const struct {
    const char* How;
    int W, H;
    std::function<void(int W, int H)> Resize;
  } resizes[] = {
      {"by the program", 500, 260, [this](int W, int H) {
         Form->SetClientWidth(W);
         Form->SetClientHeight(H);
       }},
      {"by the window system", 640, 300, [this](int W, int H) { Form->Handle()->resize(W, H); }},
      {"smaller by the window system", 280, 150, [this](int W, int H) { Form->Handle()->resize(W, H); }},
  };
  for (const auto& r : resizes) {
    r.Resize(r.W, r.H);
    QApplication::processEvents();
    EXPECT_EQ(Form->ClientWidth(), r.W) << r.How;
    EXPECT_EQ(Form->ClientHeight(), r.H) << r.How;
    ExpectLayout(r.W, r.H, r.How);
  }
}

TEST_F(LayerLayoutTest, AlignedControlKeepsItsPlaceWhenItsSizeIsSet) {
  TControl* panel = Find<TControl>("PanelBar");
  panel->SetHeight(50);
  // The bar's bottom edge stays at 200, so its top becomes 200 - 50 = 150 and the picture shrinks
  // from 159 to 150.
  EXPECT_EQ(BoundsOf(panel), QRect(0, 150, 300, 50));
  EXPECT_EQ(BoundsOf(Find<TControl>("ImageTable")), QRect(0, 0, 300, 150));
}

}  // namespace
