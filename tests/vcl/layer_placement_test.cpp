// Where a form first shows: centred on the work area of its screen and, when it zooms to its
// window or a restored size was set, no larger than fits there and no smaller than its least size.
// These run on the tests' large screen and again on screens smaller than the form (FitOnScreen*).
#include "layer_fixture.h"

#include <QScreen>

#include <algorithm>
#include <optional>

namespace {

std::string FormText(bool Zoomed) {
  return std::string(R"(
object FormLayer: TFormLayer
  ClientWidth = 872
  ClientHeight = 677
  Position = poDesktopCenter
  Constraints.MinWidth = 436
  Constraints.MinHeight = 359
  ZoomToWindow = )") + (Zoomed ? "True" : "False") + R"(
  object ImageTable: TImage
    Left = 0
    Top = 0
    Width = 872
    Height = 636
    Align = alClient
  end
  object PanelBar: TPanel
    Left = 0
    Top = 636
    Width = 872
    Height = 41
    Align = alBottom
  end
end
)";
}

struct TPlacementCase {
  const char* Name;
  bool Zoomed;
  std::optional<QSize> Restored;  // set before the form shows
  bool Fitted;
};

class FitOnScreen : public LayerTest {};

TEST_F(FitOnScreen, AFormThatZoomsOrWasGivenASizeOpensNoLargerThanTheWorkAreaAndCentredOnIt) {
  const QSize least(436, 359);
  const TPlacementCase cases[] = {
      {"zoomed, at its design size", true, std::nullopt, true},
      {"zoomed, a size larger than any screen set", true, QSize(20000, 15000), true},
      {"zoomed, a size smaller than the least set", true, QSize(300, 200), true},
      {"not zoomed, at its design size", false, std::nullopt, false},
      {"not zoomed, a size larger than any screen set", false, QSize(20000, 15000), true},
  };
  for (const TPlacementCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Load(FormText(c.Zoomed));
    if (c.Restored) Form->SetRestoredClientSize(c.Restored->width(), c.Restored->height());
    Form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form->Handle()));
    QApplication::processEvents();
    const QWidget* window = Form->Handle();
    const QRect area = window->screen()->availableGeometry();
    const QSize asked = c.Restored.value_or(QSize(872, 677)).expandedTo(least);
    const QSize expected = c.Fitted ? asked.boundedTo(area.size()).expandedTo(least) : asked;
    EXPECT_EQ(window->size(), expected) << "on a work area of " << area.width() << "x" << area.height();
    // Centred, or from the work area's corner where it is larger.
    const QPoint corner(area.x() + std::max(0, (area.width() - expected.width()) / 2),
                        area.y() + std::max(0, (area.height() - expected.height()) / 2));
    EXPECT_EQ(window->geometry().topLeft(), corner);
    if (expected.width() <= area.width() && expected.height() <= area.height()) {
      // Off X the layer knows no frame, and the tests' screens give none.
      EXPECT_TRUE(area.contains(window->frameGeometry())) << "it lies on the work area";
    }
    // The size asked for is what reads back while the window keeps what it was fitted to, so
    // that a larger screen shows it; once the window is resized, its own size does.
    EXPECT_EQ(Form->RestoredClientSize(), (TPoint{asked.width(), asked.height()}));
    Form->Handle()->resize(least + QSize(3, 2));
    QApplication::processEvents();
    EXPECT_EQ(Form->RestoredClientSize(), (TPoint{least.width() + 3, least.height() + 2}));
    delete Form;
    Form = nullptr;
  }
}

}  // namespace
