// The widgets' look: classic until the desktop's is asked for, the desktop's colours (a KDE colour
// scheme in kdeglobals) on the bar, its buttons, the boxes and the menus, and the classic look back
// exactly.
#include "desktop_fixture.h"
#include "layer_fixture.h"

#include "Menus.h"
#include "WidgetLook.h"

#include <QAction>
#include <QMenu>

#include <QImage>
#include <QWidget>

#include <optional>

namespace {

// The pixel samples below depend on these bounds: the panel covers y 60 to 119 of the window, and
// the button, placed relative to the panel, covers x 15 to 134 and y 74 to 105. The menu test
// relies on the item with the caption '-' being second.
const char* const Bar = R"(
object FormLayer: TFormLayer
  ClientWidth = 300
  ClientHeight = 120
  object PopupMenuBar: TPopupMenu
    object MenuFirst: TMenuItem
      Caption = '元に戻す'
    end
    object MenuLine: TMenuItem
      Caption = '-'
    end
    object MenuLast: TMenuItem
      Caption = '終了'
    end
  end
  object PanelBar: TPanel
    Left = 0
    Top = 60
    Width = 300
    Height = 60
    Align = alBottom
    object ButtonStart: TButton
      Left = 15
      Top = 14
      Width = 120
      Height = 32
      Caption = '開始'
    end
  end
end
)";

class WidgetLookTest : public LayerTest {
protected:
  void SetUp() override { Open(Bar); }
  // The look outlives a single form, so it is reset here even when a failed ASSERT leaves a test
  // before its own Look(false).
  void TearDown() override { SetDesktopLook(false); }

  // Pending events are run before returning, so that a Grab straight afterwards sees the widgets
  // restyled.
  void Look(bool Desktop) {
    SetDesktopLook(Desktop);
    QApplication::processEvents();
  }
  // One fixed pixel format lets two grabs be compared whole with ==.
  QImage Grab() { return Form->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // The bar's colour, away from its button.
  static QColor BarColour(const QImage& Window) { return Window.pixelColor(250, 90); }
  // Ten pixels in from the button's left edge and 21 below its top (60 + 14 = 74), so the sample
  // misses both the border and the centred caption.
  static QColor ButtonColour(const QImage& Window) { return Window.pixelColor(25, 95); }
};

// Grabs the next message box as it opens, then presses its OK.
std::optional<QImage> GrabNextBox() {
  std::optional<QImage> grabbed;
  // ShowMessage returns only once its box is closed, so the polling has to be started first and
  // runs inside the box's own event loop. That also keeps the reference to grabbed valid.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, &grabbed] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    grabbed = box->grab().toImage();
    // The timer is inside its own timeout signal here, so its deletion is deferred.
    poll->deleteLater();
    box->button(QMessageBox::Ok)->click();
  });
  poll->start(20);
  ShowMessage("箱");
  return grabbed;
}

TEST_F(WidgetLookTest, ADarkDesktopReachesTheBarItsButtonsAndTheBoxesOnlyWhenAskedAndTheClassicLookComesBackExactly) {
  // The dark scheme is in place before the classic grab, so that grab also shows that the scheme
  // alone changes nothing.
  TDesktop dark(DarkScheme);
  const QImage classic = Grab();
  EXPECT_FALSE(DesktopLook());
  EXPECT_GT(BarColour(classic).lightness(), 180) << "a dark desktop does not reach the classic look";
  EXPECT_GT(ButtonColour(classic).lightness(), 180);

  Look(true);
  EXPECT_TRUE(DesktopLook());
  const QImage desktop = Grab();
  EXPECT_EQ(BarColour(desktop), QColor(49, 54, 59)) << "the bar in the scheme's button colour";
  EXPECT_LT(ButtonColour(desktop).lightness(), 90) << "the button dark";
  Look(false);
  EXPECT_EQ(Grab(), classic) << "the classic look back, pixel for pixel";

  // A box takes the look it opens in.
  Look(true);
  const std::optional<QImage> box = GrabNextBox();
  ASSERT_TRUE(box);
  // Two pixels in from the left at mid-height is background, clear of the text and the button.
  EXPECT_EQ(box->pixelColor(2, box->height() / 2), QColor(32, 35, 38)) << "the box in the scheme's window colour";
  Look(false);
  const std::optional<QImage> classicBox = GrabNextBox();
  ASSERT_TRUE(classicBox);
  EXPECT_GT(classicBox->pixelColor(2, classicBox->height() / 2).lightness(), 180);
}

// The desktop's style draws a separator's text as a heading: a separator shows as a line alone.
TEST_F(WidgetLookTest, AMenuInTheDesktopsLookIsDarkAndItsSeparatorALineWithoutText) {
  TDesktop dark(DarkScheme);
  Look(true);
  Find<TPopupMenu>("PopupMenuBar")->Popup(100, 100);
  QApplication::processEvents();
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  const QImage shown = menu->grab().toImage();
  const QRect line = menu->actionGeometry(menu->actions()[1]);
  ASSERT_TRUE(menu->actions()[1]->isSeparator());
  // Counts the pixels lighter than 150 in the separator's row; a single one, as light heading text
  // would give, fails the test.
  int light = 0;
  for (int y = line.top(); y <= line.bottom(); ++y)
    for (int x = line.left(); x <= line.right(); ++x) light += shown.pixelColor(x, y).lightness() > 150;
  EXPECT_EQ(light, 0) << "no text in the separator's row";
  EXPECT_LT(shown.pixelColor(line.right() - 2, menu->actionGeometry(menu->actions()[0]).center().y()).lightness(), 90)
      << "the menu dark";
  menu->close();
}

TEST_F(WidgetLookTest, ASchemeColourThatCannotBeReadLeavesThePlatformsColour) {
  QColor platform;
  {
    // With no scheme given, the palette yields the fallback colour that the unreadable values
    // below are compared with.
    TDesktop none(nullptr);
    Look(true);
    platform = QApplication::palette().color(QPalette::Window);
    Look(false);
  }
  const struct {
    const char* value;
    std::optional<QColor> window;  // none: the platform's
  } cases[] = {
      {"10,20,30", QColor(10, 20, 30)},
      {" 10 , 20 , 30 ", QColor(10, 20, 30)},
      {"10,20,30,255", QColor(10, 20, 30)},
      {"10,20", std::nullopt},
      {"10,20,256", std::nullopt},
      {"10,-1,30", std::nullopt},
      {"ten,20,30", std::nullopt},
      {"", std::nullopt},
  };
  // A bad part rejects the whole colour instead of being clamped: "10,20,256" gives the platform's
  // colour, not 10,20,255. A fourth part is accepted and leaves the colour as it was.
  for (const auto& c : cases) {
    const std::string text = std::string("[Colors:Window]\nBackgroundNormal=") + c.value + "\n";
    TDesktop desktop(text.c_str());
    Look(true);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), c.window.value_or(platform)) << c.value;
    Look(false);
  }
}

}  // namespace
