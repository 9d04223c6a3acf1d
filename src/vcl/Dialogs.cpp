#include "Dialogs.h"

#include "Controls.h"
#include "Forms.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {
TMessageBoxHook Hook;
TButtonsBoxHook ButtonsHook;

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

// The main window, while it is on the screen, so that the box stands in front of it.
QWidget* BoxParent() {
  QWidget* parent = Application && Application->MainForm() ? Application->MainForm()->Handle() : nullptr;
  return parent && parent->isVisible() ? parent : nullptr;
}
}  // namespace

TMessageBoxHook SetMessageBoxHook(TMessageBoxHook NewHook) {
  return std::exchange(Hook, std::move(NewHook));
}

TButtonsBoxHook SetButtonsBoxHook(TButtonsBoxHook NewHook) {
  return std::exchange(ButtonsHook, std::move(NewHook));
}

void MessageDlg(TMsgDlgType Type, const std::string& Title, const std::string& Text) {
  // A modal box takes the mouse away from whatever holds it.
  CancelMouseCapture();
  if (Hook) {
    Hook(Type, Title, Text);
    return;
  }
  QMessageBox box(Type == TMsgDlgType::mtError ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QString::fromStdString(Title), ShownText(Text), QMessageBox::Ok, BoxParent());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

int MessageDlgButtons(const std::string& Msg, const std::vector<std::string>& Captions, int Default,
                      int Cancel) {
  CancelMouseCapture();
  if (ButtonsHook) return ButtonsHook(Msg, Captions);
  const QString title = QString::fromStdString(Application ? Application->Title() : std::string());
  QMessageBox box(QMessageBox::NoIcon, title, ShownText(Msg), QMessageBox::NoButton, BoxParent());
  box.setTextFormat(Qt::PlainText);
  std::vector<QPushButton*> buttons;
  for (const std::string& caption : Captions)
    buttons.push_back(box.addButton(QString::fromStdString(caption), QMessageBox::AcceptRole));
  box.setDefaultButton(buttons.at(Default));
  box.setEscapeButton(buttons.at(Cancel));
  box.exec();
  const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
  return pressed == buttons.end() ? Cancel : int(pressed - buttons.begin());
}

void ShowMessage(const std::string& Msg) {
  MessageDlg(TMsgDlgType::mtInformation, Application ? Application->Title() : std::string(), Msg);
}
