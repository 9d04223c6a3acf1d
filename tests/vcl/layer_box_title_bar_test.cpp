// The boxes' own title bar: it stands apart from the box's body with its title readable, in the
// classic look and a dark desktop's, and its cross closes each kind of box as its Cancel would.
#include "desktop_fixture.h"
#include "layer_fixture.h"

#include "WidgetLook.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

// The box that opens next, once it shows, given to Act; a box still open two seconds later is
// closed by Escape, so that a test that fails does not hang.
void WithNextBox(const std::function<void(QDialog&)>& Act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, Act, acted = QPointer<QDialog>(), ticks = 0]() mutable {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!acted) {
      if (!box || !box->isVisible()) return;
      acted = box;
      Act(*box);
      return;
    }
    if (!acted->isVisible()) {
      poll->deleteLater();
    } else if (++ticks == 100) {
      ADD_FAILURE() << "the box stayed open";
      QTest::keyClick(acted, Qt::Key_Escape);
    }
  });
  poll->start(20);
}

// The bar's height: the band of one colour at the box's top, inside its edge line.
int BarHeight(const QImage& Box) {
  const QColor band = Box.pixelColor(3, 3);
  int y = 3;
  while (y < Box.height() && Box.pixelColor(3, y) == band) ++y;
  return y;
}

class BoxTitleBarTest : public LayerTest {
protected:
  void TearDown() override { SetDesktopLook(false); }
};

TEST_F(BoxTitleBarTest, TheBarStandsApartFromTheBodyAndItsTitleReadsInTheClassicAndADarkLook) {
  const TDesktop dark(DarkScheme);
  for (const bool desktop : {false, true}) {
    SCOPED_TRACE(desktop ? "the dark desktop's look" : "the classic look");
    SetDesktopLook(desktop);
    std::optional<QImage> shown;
    WithNextBox([&shown](QDialog& Box) {
      shown = Box.grab().toImage();
      QTest::keyClick(&Box, Qt::Key_Escape);
    });
    MessageDlg(TMsgDlgType::mtInformation, "箱の題", "箱の中身");
    ASSERT_TRUE(shown);
    const int bar = BarHeight(*shown);
    EXPECT_GE(bar, 12) << "no bar at the box's top";
    EXPECT_LE(bar, 40) << "no bar at the box's top";
    const QColor band = shown->pixelColor(3, 3);
    EXPECT_NE(shown->pixelColor(3, shown->height() - 4), band) << "the body in the bar's colour";
    // The title's letters, in the bar's middle, stand out from it.
    int contrast = 0;
    for (int y = 2; y < bar - 1; ++y)
      for (int x = shown->width() / 3; x < shown->width() * 2 / 3; ++x)
        contrast = std::max(contrast, std::abs(shown->pixelColor(x, y).lightness() - band.lightness()));
    EXPECT_GE(contrast, 120) << "the title hardly shows on the bar";
  }
}

// A press and release on the cross, at the bar's right end.
void ClickCross(QDialog& Box) {
  const int bar = BarHeight(Box.grab().toImage());
  QTest::mouseClick(&Box, Qt::LeftButton, {}, QPoint(Box.width() - 1 - bar / 2, bar / 2));
}

TEST_F(BoxTitleBarTest, TheCrossClosesEachKindOfBoxAsItsCancelWould) {
  const struct {
    const char* Kind;
    std::function<void()> Open;
  } cases[] = {
      {"a message", [] { ShowMessage("お知らせ"); }},
      {"a question answered by its Cancel, the second of three",
       [] { EXPECT_EQ(MessageDlgButtons("どうしますか？", {"はい", "いいえ", "やめる"}, 0, 1), 1); }},
      {"a box asking for a text", [] { EXPECT_EQ(InputQuery("番号:", [](const std::string&) { return std::string(); }), std::nullopt); }},
      {"a box with a list, answered by its Cancel with no row",
       [] {
         const TListBoxAnswer answer = MessageDlgList("成績", "最近のゲーム", {"1", "2"}, {"OK", "遊ぶ"}, 0, 0, 1);
         EXPECT_EQ(answer.Button, 0);
         EXPECT_EQ(answer.Row, -1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Kind);
    bool clicked = false;
    WithNextBox([&clicked](QDialog& Box) {
      clicked = true;
      ClickCross(Box);
    });
    c.Open();
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(BoxOpen());
  }
}

// A press on the bar beside the cross, or a release away from the cross, closes nothing.
TEST_F(BoxTitleBarTest, APressOffTheCrossClosesNothing) {
  std::optional<bool> stayed;
  WithNextBox([&stayed](QDialog& Box) {
    const int bar = BarHeight(Box.grab().toImage());
    QTest::mouseClick(&Box, Qt::LeftButton, {}, QPoint(Box.width() - 1 - 2 * bar, bar / 2));
    const QPoint cross(Box.width() - 1 - bar / 2, bar / 2);
    QTest::mousePress(&Box, Qt::LeftButton, {}, cross);
    QTest::mouseRelease(&Box, Qt::LeftButton, {}, QPoint(Box.width() / 2, bar / 2));
    QApplication::processEvents();
    stayed = Box.isVisible();
    QTest::keyClick(&Box, Qt::Key_Escape);
  });
  ShowMessage("お知らせ");
  EXPECT_EQ(stayed, std::optional<bool>(true));
}

}  // namespace
