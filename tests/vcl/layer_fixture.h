// Small forms read from a resource text for the layer's own tests, with a log of the mouse events
// their controls receive. Mouse input goes to the form's window and takes the window system's
// path from there (to the widget under the pointer or the one holding the implicit grab), as the
// player's would.
#pragma once

#include "Controls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FormReader.h"
#include "Forms.h"
#include "StdCtrls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

inline void PrintTo(const QRect& R, std::ostream* Os) {
  *Os << R.x() << "," << R.y() << " " << R.width() << "x" << R.height();
}
inline void PrintTo(const QPoint& P, std::ostream* Os) { *Os << P.x() << "," << P.y(); }
inline void PrintTo(const QSize& S, std::ostream* Os) { *Os << S.width() << "x" << S.height(); }
inline void PrintTo(const TPoint& P, std::ostream* Os) { *Os << P.X << "," << P.Y; }

class TFormLayer : public TForm {
public:
  using TForm::TForm;

protected:
  void Publish(TPublished& P) override { P.ClassName = "TFormLayer"; }
};

// Each event as "<sender> <event> <button> <x>,<y> [<control holding the capture>]".
class TMouseLog {
public:
  void Down(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y) {
    Add(Sender, "down " + ButtonName(Button), X, Y);
  }
  void Up(TObject* Sender, TMouseButton Button, TShiftState, int X, int Y) {
    Add(Sender, "up " + ButtonName(Button), X, Y);
  }
  void Move(TObject* Sender, TShiftState, int X, int Y) { Add(Sender, "move", X, Y); }
  void Double(TObject* Sender) { Add(Sender, "double click", 0, 0); }

  // Publishes the handlers as LogDown, LogUp, LogMove and LogDouble.
  void Publish(TPublished& P) {
    P.Handler("LogDown", this, &TMouseLog::Down);
    P.Handler("LogUp", this, &TMouseLog::Up);
    P.Handler("LogMove", this, &TMouseLog::Move);
    P.Handler("LogDouble", this, &TMouseLog::Double);
  }

  // The events logged since the last call.
  std::vector<std::string> Take() { return std::exchange(Entries, {}); }

private:
  static std::string ButtonName(TMouseButton B) {
    return B == TMouseButton::mbLeft ? "left" : B == TMouseButton::mbRight ? "right" : "middle";
  }
  static std::string NameOf(const TObject* O) {
    const auto* c = dynamic_cast<const TComponent*>(O);
    return c ? c->Name() : "-";
  }
  void Add(TObject* Sender, const std::string& What, int X, int Y) {
    Entries.push_back(NameOf(Sender) + " " + What + " " + std::to_string(X) + "," +
                      std::to_string(Y) + " [" + NameOf(GetCaptureControl()) + "]");
  }

  std::vector<std::string> Entries;
};

// What a real modal message box showed before the player pressed its OK button.
struct TSeenBox {
  bool Seen = false;
  QString Title;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
};

// Presses OK on the next modal message box once it has been open for about OpenMs, and keeps
// what it showed.
inline void CloseNextBox(TSeenBox& Box, int OpenMs = 20) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, &Box] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    Box = {true, box->windowTitle(), box->text(), box->icon()};
    poll->deleteLater();
    box->button(QMessageBox::Ok)->click();
  });
  poll->start(OpenMs);
}

class LayerTest : public testing::Test {
protected:
  LayerTest() { Published.ClassName = "TFormLayer"; }
  ~LayerTest() override { delete Form; }

  // Reads the text into a new form; the form is not shown.
  TFormLayer& Load(const std::string& Text) {
    Form = new TFormLayer(Application);
    ReadFormText(*Form, Published, Text);
    return *Form;
  }
  // Reads the text into a new form and shows it, painted and ready for input.
  TFormLayer& Open(const std::string& Text) {
    Load(Text).Show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form->Handle()));
    QApplication::processEvents();
    return *Form;
  }
  template <class T>
  T* Find(const std::string& Name) {
    T* c = dynamic_cast<T*>(Form->FindComponent(Name));
    EXPECT_NE(c, nullptr) << Name;
    return c;
  }

  // Mouse input at a point of the form's client area.
  QWindow* Window() { return Form->Handle()->windowHandle(); }
  void Press(QPoint P, Qt::MouseButton B = Qt::LeftButton) { QTest::mousePress(Window(), B, {}, P); }
  void Release(QPoint P, Qt::MouseButton B = Qt::LeftButton) { QTest::mouseRelease(Window(), B, {}, P); }
  void MoveTo(QPoint P) { QTest::mouseMove(Window(), P); }
  // A left click in the middle of a windowed control.
  void Click(const TWinControl* C) {
    const QWidget* w = C->Handle();
    QTest::mouseClick(Window(), Qt::LeftButton, {}, w->mapTo(Form->Handle(), w->rect().center()));
  }

  // The one of the named controls that has the focus, or "none"; then, with Tabs, where each of
  // that many presses of Tab takes it.
  std::string FocusedOf(const std::vector<std::string>& Names) {
    for (const std::string& name : Names)
      if (Find<TControl>(name)->Focused()) return name;
    return "none";
  }
  std::vector<std::string> FocusByTab(const std::vector<std::string>& Names, int Tabs) {
    std::vector<std::string> visited{FocusedOf(Names)};
    for (int i = 0; i < Tabs; ++i) {
      QTest::keyClick(Form->Handle(), Qt::Key_Tab);
      visited.push_back(FocusedOf(Names));
    }
    return visited;
  }

  TPublished Published;
  TFormLayer* Form = nullptr;
};
