#include "SessionEnd.h"

#include "Dialogs.h"
#include "Forms.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// The signal handler may only write to a pipe; the message loop reads it.
int Pipe[2] = {-1, -1};

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(Pipe[1], &byte, 1);
}

// Once every box's own loop has returned, so that what opened a box has gone on as after a
// Cancel, the form closes as the player's close does, unless it is closing already (a box of its
// close was open). Boxes are refused until then.
void CloseAfterBoxes(TForm* Form) {
  if (BoxOpen()) {
    QTimer::singleShot(10, Form->Handle(), [Form] { CloseAfterBoxes(Form); });
    return;
  }
  if (Form->Handle()->isVisible()) Form->Close();
  RefuseBoxes(false);
}
}  // namespace

void CloseFormOnSessionEnd(TForm* Form) {
  if (Pipe[0] < 0 && pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(Pipe[0], QSocketNotifier::Read, Form->Handle());
  QObject::connect(notifier, &QSocketNotifier::activated, [Form] {
    char byte;
    while (read(Pipe[0], &byte, 1) > 0) {
    }
    RefuseBoxes(true);
    CloseAfterBoxes(Form);
  });
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
}
#else
void CloseFormOnSessionEnd(TForm*) {}
#endif
