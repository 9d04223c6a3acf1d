#include "Dialogs.h"

#include "Controls.h"
#include "Forms.h"

#include <QMessageBox>
#include <QWidget>

#include <utility>

namespace {
TMessageBoxHook Hook;
}

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook NewHook) {
  return std::exchange(Hook, std::move(NewHook));
}

void MessageDlg(TMsgDlgType Type, const std::string& Title, const std::string& Text) {
  // A modal box takes the mouse away from whatever holds it.
  CancelMouseCapture();
  if (Hook) {
    Hook(Type, Title, Text);
    return;
  }
  QString shown = QString::fromStdString(Text);
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QWidget* parent = Application && Application->MainForm() ? Application->MainForm()->Handle() : nullptr;
  QMessageBox box(Type == TMsgDlgType::mtError ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QString::fromStdString(Title), shown, QMessageBox::Ok,
                  parent && parent->isVisible() ? parent : nullptr);
  box.exec();
}

void ShowMessage(const std::string& Msg) {
  MessageDlg(TMsgDlgType::mtInformation, Application ? Application->Title() : std::string(), Msg);
}
