#include "Dialogs.h"

#include "Controls.h"
#include "Forms.h"

#include <QMessageBox>
#include <QWidget>

#include <utility>

namespace {
TMessageBoxHook Hook;

// The box's text as the screen shows it: carriage returns break lines, and spaces at the end of
// a line keep their width (the text layout would drop them and the text would sit off centre),
// which an invisible word joiner after them ensures.
QString ShownText(const std::string& Text) {
  QString text = QString::fromStdString(Text);
  text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (!line.isEmpty() && line.back().isSpace()) line += QChar(0x2060);
  return lines.join(QLatin1Char('\n'));
}
}  // namespace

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
  QWidget* parent = Application && Application->MainForm() ? Application->MainForm()->Handle() : nullptr;
  QMessageBox box(Type == TMsgDlgType::mtError ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QString::fromStdString(Title), ShownText(Text), QMessageBox::Ok,
                  parent && parent->isVisible() ? parent : nullptr);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void ShowMessage(const std::string& Msg) {
  MessageDlg(TMsgDlgType::mtInformation, Application ? Application->Title() : std::string(), Msg);
}
