/*
 * Puts a QPushButton and a QLabel behind the layer's button and label controls. Each constructor
 * hands its widget to TWinControl, and later calls get it back from Handle(). Captions are kept in
 * the widget alone, and a button's clicked signal passes through Click to OnClick.
 */
#include "StdCtrls.h"

#include "SysUtils.h"

#include <QLabel>
#include <QPushButton>

namespace {
// The cast is unchecked: it holds because TButton's constructor made the widget a QPushButton.
QPushButton* Button(QWidget* w) { return static_cast<QPushButton*>(w); }
QLabel* Label(QWidget* w) { return static_cast<QLabel*>(w); }
}  // namespace

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner, new QPushButton) {
  QPushButton* button = Button(Handle());
  // Enter as well as Space clicks the focused button.
  button->setAutoDefault(true);
  QObject::connect(button, &QPushButton::clicked, [this] { Click(); });
  SetBounds(0, 0, 75, 25);
}

std::string TButton::Caption() const { return Button(Handle())->text().toStdString(); }

void TButton::SetCaption(const std::string& Value) {
  Button(Handle())->setText(QString::fromStdString(Value));
}

void TButton::Click() {
  // OnClick is looked up at each click, so it may be set or replaced after construction; while
  // empty, a click does nothing.
  if (OnClick) CallGuarded([this] { OnClick(this); });
}

bool TButton::ReadProperty(const std::string& Name, const TPropertyValue& Value) {
  if (Name == "Caption") SetCaption(Value.AsString());
  else if (Name == "OnClick") OnClick = Value.AsHandler<TNotifyEvent>();
  else return TWinControl::ReadProperty(Name, Value);
  return true;
}

// ---- TLabel ----

TLabel::TLabel(TComponent* AOwner) : TWinControl(AOwner, new QLabel) {
  QLabel* label = Label(Handle());
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Plain text, whatever it holds, and kept to its bounds however long.
  label->setTextFormat(Qt::PlainText);
  // Neither Tab nor a mouse press moves the keyboard focus to a label.
  label->setFocusPolicy(Qt::NoFocus);
  SetBounds(0, 0, 65, 13);
}

std::string TLabel::Caption() const { return Label(Handle())->text().toStdString(); }

void TLabel::SetCaption(const std::string& Value) {
  const QString text = QString::fromStdString(Value);
  // Setting the same text again doesn't reach the widget, so it prompts no repaint or
  // announcement.
  if (Label(Handle())->text() != text) Label(Handle())->setText(text);
}

bool TLabel::ReadProperty(const std::string& Name, const TPropertyValue& Value) {
  if (Name == "Caption") SetCaption(Value.AsString());
  else return TWinControl::ReadProperty(Name, Value);
  return true;
}
