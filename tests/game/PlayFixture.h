// Play on the real main window with real input events, mouse and keys, and a view of the table
// that holds all a player can see of it.
#pragma once

#include "GameBuilder.h"
#include "GameFixture.h"

#include "Accessibility.h"

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace PlayFixtureParts {

inline int SlotLeft(int C) { return 80 * C - 40; }
inline int SlotTop(int P) { return 30 * P; }
// 10 pixels into a card's top-left corner, inside the band it shows above the next card.
inline QPoint OnSlot(int C, int P) { return {SlotLeft(C) + 10, SlotTop(P) + 10}; }
inline QRect RectOf(const TControl* Control) {
  return {Control->Left(), Control->Top(), Control->Width(), Control->Height()};
}

// What a player sees of the table: each card on it by column and position with its place, shown
// plain or inverted; the order in which each column's cards cover one another; which cards are
// off the table; the count of suits left; whether a run is picked up; and the table's pixels.
struct TTableView {
  std::vector<std::string> Lines;
  QImage Pixels;
};

// Collects the regions the window is asked to paint.
class TPaintRecorder : public QObject {
public:
  explicit TPaintRecorder(QWidget* Window) { Window->installEventFilter(this); }
  QRegion Painted;

protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(Event)->region();
    return false;
  }
};

// Runs a function at every turn of the message loop while it lives.
class TLoopProbe {
public:
  explicit TLoopProbe(std::function<void()> Each) {
    QObject::connect(&FTimer, &QTimer::timeout, std::move(Each));
    FTimer.start(0);
  }

private:
  QTimer FTimer;
};

inline std::string Describe(const QRegion& Region) {
  std::ostringstream out;
  for (const QRect& r : Region) out << "[" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << "]";
  return Region.isEmpty() ? "nothing" : out.str();
}

// Whether a label shows the whole of its caption, all of it inside the label, and in how many
// lines and how large a font.
inline testing::AssertionResult ShownWhole(const TLabel& Label) {
  const TLabel::TCaptionLayout layout = Label.CaptionLayout();
  QString shown, caption = QString::fromStdString(Label.Caption());
  for (const std::string& line : layout.Lines) shown += QString::fromStdString(line) + u'|';
  const auto words = [](QString Text) { return Text.removeIf([](QChar c) { return c.isSpace() || c == u'|'; }); };
  const TRect& b = layout.Bounds;
  const bool inside = b.Left >= 0 && b.Top >= 0 && b.Right <= Label.Width() && b.Bottom <= Label.Height();
  const bool whole = !layout.Elided && words(shown) == words(caption) && inside;
  return (whole ? testing::AssertionSuccess() : testing::AssertionFailure())
         << "'" << shown.toStdString() << "' in " << layout.FontHeight << " px, in " << b.Width() << " x "
         << b.Height() << " at " << b.Left << "," << b.Top << " of " << Label.Width() << " x " << Label.Height();
}

}  // namespace PlayFixtureParts

class PlayFixture : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Keys go to the active window, and losing the activation would end a drag.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }

  QWidget* Window() { return Form().Handle(); }
  // Until a screen reader would have spoken the window, which has just come to the front: what
  // the window says is announced only then.
  void AwaitWindowSpoken() { QTest::qWait(int(WindowSpoken.count()) + 100); }
  void Press(QPoint At, Qt::MouseButton Button = Qt::LeftButton) { QTest::mousePress(Window(), Button, {}, At); }
  void MoveTo(QPoint At) { QTest::mouseMove(Window(), At); }
  void Release(QPoint At, Qt::MouseButton Button = Qt::LeftButton) {
    QTest::mouseRelease(Window(), Button, {}, At);
  }
  void Drag(QPoint From, QPoint To) {
    Press(From);
    MoveTo(To);
    Release(To);
  }
  void Click(QPoint At) { Drag(At, At); }
  // A key as the player presses it: to the focused control of the active window.
  void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Window(), K, M);
  }
  // The keyboard to the table as the player gives it there: Tab from the last button.
  void TabToTable() {
    Form().ButtonGiveUp->SetFocus();
    Key(Qt::Key_Tab);
  }
  void Undo() { Key(Qt::Key_Z, Qt::ControlModifier); }
  void Redo() { Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
  void RedoByY() { Key(Qt::Key_Y, Qt::ControlModifier); }

  PlayFixtureParts::TTableView View() {
    QApplication::processEvents();
    PlayFixtureParts::TTableView view;
    const auto& controls = Form().Controls();
    const auto z = [&controls](const TControl* c) { return std::find(controls.begin(), controls.end(), c) - controls.begin(); };
    bool onTable[52] = {};
    for (int c = 1; c <= 10; ++c) {
      std::ostringstream order;
      for (int p = 1; p <= Form().ColumnCount[c]; ++p) {
        const TCard* card = GameBuilder::CardAt(Form(), c, p);
        onTable[card->Tag()] = true;
        std::ostringstream place;
        place << "column " << c << " position " << p << ": card " << card->Tag() << " "
              << GameBuilder::FaceOf(Form(), card->Tag()) << " at " << card->Left() << "," << card->Top()
              << (card->Visible() ? "" : " hidden") << (card->Highlighted ? " highlighted" : "");
        view.Lines.push_back(place.str());
        if (p > 1) order << (z(card) > z(GameBuilder::CardAt(Form(), c, p - 1)) ? " over" : " UNDER");
      }
      view.Lines.push_back("column " + std::to_string(c) + " covers:" + order.str());
    }
    std::ostringstream off;
    for (int k = 0; k <= 51; ++k)
      if (!onTable[k]) off << " " << k << (Card(k)->Visible() ? " shown" : "");
    view.Lines.push_back("off the table:" + off.str());
    view.Lines.push_back("suits left " + std::to_string(Form().SuitsLeft) + (Form().Picked ? ", a run picked up" : ""));
    // The table's pixels; the bar's show where the focus is.
    view.Pixels = Window()->grab(PlayFixtureParts::RectOf(Form().ImageTable)).toImage();
    return view;
  }

  testing::AssertionResult SameView(const PlayFixtureParts::TTableView& Expected) {
    const PlayFixtureParts::TTableView now = View();
    for (size_t i = 0; i < std::max(Expected.Lines.size(), now.Lines.size()); ++i) {
      const std::string a = i < Expected.Lines.size() ? Expected.Lines[i] : "(none)";
      const std::string b = i < now.Lines.size() ? now.Lines[i] : "(none)";
      if (a != b) return testing::AssertionFailure() << "expected: " << a << "\n     now: " << b;
    }
    if (now.Pixels != Expected.Pixels) {
      QRect differ;
      for (int y = 0; y < std::min(now.Pixels.height(), Expected.Pixels.height()); ++y)
        for (int x = 0; x < std::min(now.Pixels.width(), Expected.Pixels.width()); ++x)
          if (now.Pixels.pixel(x, y) != Expected.Pixels.pixel(x, y)) differ |= QRect(x, y, 1, 1);
      return testing::AssertionFailure() << "the window shows other pixels in " << PlayFixtureParts::Describe(differ);
    }
    return testing::AssertionSuccess();
  }
};
