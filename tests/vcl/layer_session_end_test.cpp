// The session ending (SIGTERM) while a box is open: the box closes as its Cancel would, and then
// the form closes as the player's close does, within a second, whoever opened the box: a handler,
// or the form's own close (as a close that could not keep the game does).
#include "layer_fixture.h"

#include "SessionEnd.h"

#include <chrono>
#include <csignal>
#include <functional>

namespace {
const char* const Plain = R"(
object FormLayer: TFormLayer
  ClientWidth = 200
  ClientHeight = 100
end
)";

using Clock = std::chrono::steady_clock;

class LayerSessionEndTest : public LayerTest {
protected:
  void TearDown() override { std::signal(SIGTERM, SIG_DFL); }

  // Sends SIGTERM once a box shows; a box still open SafetyMs later is closed, and counted as
  // one the session's end left open.
  void EndSessionAtTheNextBox(QObject& Guard) {
    auto* poll = new QTimer(&Guard);
    QObject::connect(poll, &QTimer::timeout, &Guard, [this, poll] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      poll->stop();
      Signalled = Clock::now();
      kill(getpid(), SIGTERM);
    });
    poll->start(20);
    QTimer::singleShot(SafetyMs, &Guard, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        LeftOpen = true;
        box->done(QDialog::Rejected);
      }
    });
  }
  static constexpr int SafetyMs = 3000;
  Clock::time_point Signalled;
  bool LeftOpen = false;
};

TEST_F(LayerSessionEndTest, ClosesTheOpenBoxAndThenTheForm) {
  const struct {
    const char* What;
    // Opens the box, and returns once the box is gone; a form's Close when the box is its close's.
    std::function<void(TFormLayer&)> Open;
    bool InTheClose;
  } cases[] = {
      {"a message", [](TFormLayer&) { ShowMessage("おめでとう"); }, false},
      {"a question, answered as its Cancel",
       [](TFormLayer&) { EXPECT_EQ(MessageDlgButtons("やめますか？", {"はい", "いいえ"}, 0, 1), 1); }, false},
      {"an error", [](TFormLayer&) { MessageDlg(TMsgDlgType::mtError, "Nelvo", "Range check error"); }, false},
      {"the close's own box", [](TFormLayer& F) { F.Close(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    delete Form;
    Form = nullptr;
    TFormLayer& form = Open(Plain);
    int closes = 0;
    form.OnClose = [&closes, &c](TObject*) {
      ++closes;
      if (c.InTheClose) ShowMessage("保存できませんでした");
    };
    CloseFormOnSessionEnd(&form);
    LeftOpen = false;
    QObject guard;
    EndSessionAtTheNextBox(guard);
    c.Open(form);
    EXPECT_FALSE(LeftOpen) << "the box stayed open after the session's end";
    EXPECT_TRUE(QTest::qWaitFor([&] { return closes > 0 && !form.Handle()->isVisible(); }, 1000));
    EXPECT_LT(Clock::now() - Signalled, std::chrono::seconds(1));
    EXPECT_EQ(closes, 1);
    // What the session's end left to do is done before the next case.
    QTest::qWait(50);
  }
}
}  // namespace
