#include "Dialogs.h"

#include "BoxTitleBar.h"
#include "Controls.h"
#include "Forms.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {
TMessageBoxHook Hook;
TButtonsBoxHook ButtonsHook;
TListBoxHook ListHook;
TInputBoxHook InputHook;
bool Refused = false;
std::vector<QDialog*> OpenBoxes;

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

// The words of a box's text as a screen reader is told them: without the line breaks and the
// spaces that place them in the box.
std::string SpokenText(const std::string& Text) {
  QString words = QString::fromStdString(Text);
  words.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  words.replace(QChar(0x3000), QLatin1Char(' '));
  return words.simplified().toStdString();
}

// The box's role and words for a screen reader, kept on the box for its interface.
constexpr const char* RoleProperty = "nelvoAccessibleRole";
constexpr const char* WordsProperty = "nelvoSpokenText";
// The box's text, as QMessageBox names it.
constexpr const char* TextLabelName = "qt_msgbox_label";

// A box as a screen reader sees it: named by its title, with the role of its kind and its text's
// words as its description, which a reader says as it announces the box.
class TBoxAccessible : public QAccessibleWidget {
public:
  TBoxAccessible(QWidget* Box, QAccessible::Role Role) : QAccessibleWidget(Box, Role) {}
  QString text(QAccessible::Text Kind) const override {
    if (Kind == QAccessible::Description) return widget()->property(WordsProperty).toString();
    return QAccessibleWidget::text(Kind);
  }
};

// The box's text is its body, a paragraph that reads the same words, not a label: Orca says a
// dialog's labels besides its description (those of three words or more; of an alert, every
// one), so a label would have the words said twice. As the paragraph, its words are said once,
// by the box, in every language.
QAccessibleInterface* BoxAccessibleFactory(const QString& ClassName, QObject* Object) {
  if (!Object) return nullptr;
  if (ClassName == QLatin1String("QLabel") && Object->objectName() == QLatin1String(TextLabelName))
    return new QAccessibleWidget(static_cast<QWidget*>(Object), QAccessible::Paragraph);
  const QVariant role = Object->property(RoleProperty);
  if (ClassName != QLatin1String("QMessageBox") || !role.isValid()) return nullptr;
  return new TBoxAccessible(static_cast<QWidget*>(Object), QAccessible::Role(role.toInt()));
}

// Before the first box is made, since an interface, once made, is kept for its widget.
void InstallBoxAccessible() {
  static const bool installed = (QAccessible::installFactory(BoxAccessibleFactory), true);
  (void)installed;
}

void Describe(QMessageBox& Box, TMsgDlgType Type, const std::string& Words) {
  const QString words = QString::fromStdString(Words);
  Box.setProperty(RoleProperty, int(Type == TMsgDlgType::mtInformation ? QAccessible::Dialog : QAccessible::AlertMessage));
  Box.setProperty(WordsProperty, words);
  if (auto* label = Box.findChild<QLabel*>(QLatin1String(TextLabelName))) label->setAccessibleName(words);
}

// A box asked for while boxes are refused: its words are kept where the session's log finds them.
bool RefusedBox(const std::string& Text) {
  if (Refused) std::fprintf(stderr, "%s\n", SpokenText(Text).c_str());
  return Refused;
}

// Runs the box's own loop, where RefuseBoxes can close it.
void Run(QDialog& Box) {
  GiveOwnTitleBar(Box);
  OpenBoxes.push_back(&Box);
  Box.exec();
  OpenBoxes.erase(std::find(OpenBoxes.begin(), OpenBoxes.end(), &Box));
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

TListBoxHook SetListBoxHook(TListBoxHook NewHook) { return std::exchange(ListHook, std::move(NewHook)); }

TInputBoxHook SetInputBoxHook(TInputBoxHook NewHook) { return std::exchange(InputHook, std::move(NewHook)); }

void RefuseBoxes(bool Refuse) {
  Refused = Refuse;
  if (Refuse)
    for (QDialog* box : OpenBoxes) box->done(QDialog::Rejected);
}

bool BoxOpen() { return !OpenBoxes.empty(); }

void MessageDlg(TMsgDlgType Type, const std::string& Title, const std::string& Text, const std::string& Spoken) {
  // A modal box takes the mouse away from whatever holds it.
  CancelMouseCapture();
  if (RefusedBox(Text)) return;
  if (Hook) {
    Hook(Type, Title, Text);
    return;
  }
  InstallBoxAccessible();
  QMessageBox box(Type == TMsgDlgType::mtError ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QString::fromStdString(Title), ShownText(Text), QMessageBox::Ok, BoxParent());
  box.setTextFormat(Qt::PlainText);
  Describe(box, Type, Spoken.empty() ? SpokenText(Text) : Spoken);
  Run(box);
}

int MessageDlgButtons(const std::string& Msg, const std::vector<std::string>& Captions, int Default,
                      int Cancel, TMsgDlgType Type, const std::string& Spoken) {
  CancelMouseCapture();
  if (RefusedBox(Msg)) return Cancel;
  if (ButtonsHook) return ButtonsHook(Msg, Captions);
  const QString title = QString::fromStdString(Application ? Application->Title() : std::string());
  InstallBoxAccessible();
  QMessageBox box(QMessageBox::NoIcon, title, ShownText(Msg), QMessageBox::NoButton, BoxParent());
  box.setTextFormat(Qt::PlainText);
  Describe(box, Type, Spoken.empty() ? SpokenText(Msg) : Spoken);
  std::vector<QPushButton*> buttons;
  for (const std::string& caption : Captions)
    buttons.push_back(box.addButton(QString::fromStdString(caption), QMessageBox::AcceptRole));
  box.setDefaultButton(buttons.at(Default));
  box.setEscapeButton(buttons.at(Cancel));
  Run(box);
  const auto pressed = std::find(buttons.begin(), buttons.end(), box.clickedButton());
  return pressed == buttons.end() ? Cancel : int(pressed - buttons.begin());
}

TListBoxAnswer MessageDlgList(const std::string& Msg, const std::string& ListName, const std::vector<std::string>& Rows,
                              const std::vector<std::string>& Captions, int Default, int Cancel, int RowButton,
                              const std::string& Spoken) {
  CancelMouseCapture();
  if (RefusedBox(Msg)) return {Cancel, -1};
  if (ListHook) return ListHook(Msg, Rows, Captions);
  if (ButtonsHook) {
    std::string shown = Msg;
    for (const std::string& row : Rows) shown += row + "\r";
    return {ButtonsHook(shown, Captions), -1};
  }
  const QString title = QString::fromStdString(Application ? Application->Title() : std::string());
  InstallBoxAccessible();
  // A message box, read as every other is, with the list where a second text would stand, below
  // the text and above the buttons.
  QMessageBox box(QMessageBox::NoIcon, title, ShownText(Msg), QMessageBox::NoButton, BoxParent());
  box.setTextFormat(Qt::PlainText);
  Describe(box, TMsgDlgType::mtInformation, Spoken.empty() ? SpokenText(Msg) : Spoken);
  auto* list = new QListWidget(&box);
  list->setAccessibleName(QString::fromStdString(ListName));
  for (const std::string& row : Rows) list->addItem(QString::fromStdString(row));
  if (!Rows.empty()) list->setCurrentRow(0);
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) grid->addWidget(list, 1, 1);
  std::vector<QPushButton*> buttons;
  for (const std::string& caption : Captions)
    buttons.push_back(box.addButton(QString::fromStdString(caption), QMessageBox::AcceptRole));
  QPushButton* rowButton = buttons.at(std::size_t(RowButton));
  rowButton->setEnabled(!Rows.empty());
  box.setDefaultButton(buttons.at(std::size_t(Default)));
  box.setEscapeButton(buttons.at(std::size_t(Cancel)));
  // From the default button, Tab goes to the list first, then to the other buttons.
  QWidget* previous = buttons.at(std::size_t(Default));
  QWidget::setTabOrder(previous, list);
  previous = list;
  for (QPushButton* button : buttons)
    if (button != buttons.at(std::size_t(Default))) {
      QWidget::setTabOrder(previous, button);
      previous = button;
    }
  // Enter on a row, and the click the desktop's style activates with; a double click chooses a
  // row on every desktop. Enter also reaches the box's default button after the list: the first
  // button clicked is the answer.
  QAbstractButton* chosen = nullptr;
  const auto choose = [&chosen, rowButton] {
    if (!chosen) rowButton->click();
  };
  QObject::connect(&box, &QMessageBox::buttonClicked, &box, [&chosen](QAbstractButton* Button) {
    if (!chosen) chosen = Button;
  });
  QObject::connect(list, &QListWidget::itemActivated, &box, choose);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &box, choose);
  Run(box);
  const auto pressed = std::find(buttons.begin(), buttons.end(), chosen ? chosen : box.clickedButton());
  const int button = pressed == buttons.end() ? Cancel : int(pressed - buttons.begin());
  return {button, button == Cancel ? -1 : list->currentRow()};
}

void ShowMessage(const std::string& Msg, const std::string& Spoken) {
  MessageDlg(TMsgDlgType::mtInformation, Application ? Application->Title() : std::string(), Msg, Spoken);
}

std::optional<std::string> InputQuery(const std::string& Prompt, const TInputCheck& Check) {
  CancelMouseCapture();
  if (RefusedBox(Prompt)) return std::nullopt;
  if (InputHook) {
    std::string reason;
    while (const std::optional<std::string> typed = InputHook(Prompt, reason)) {
      reason = Check(*typed);
      if (reason.empty()) return typed;
    }
    return std::nullopt;
  }
  QDialog box(BoxParent());
  box.setWindowTitle(QString::fromStdString(Application ? Application->Title() : std::string()));
  auto* layout = new QVBoxLayout(&box);
  auto* prompt = new QLabel(ShownText(Prompt), &box);
  auto* field = new QLineEdit(&box);
  // The reason a text is refused, read by a screen reader as the field's description.
  auto* reason = new QLabel(&box);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
  prompt->setBuddy(field);
  field->setAccessibleName(QString::fromStdString(SpokenText(Prompt)));
  reason->hide();
  layout->addWidget(prompt);
  layout->addWidget(field);
  layout->addWidget(reason);
  layout->addWidget(buttons);
  std::optional<std::string> accepted;
  QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, [&] {
    const std::string typed = field->text().toStdString();
    const std::string refusal = Check(typed);
    if (refusal.empty()) {
      accepted = typed;
      box.accept();
      return;
    }
    reason->setText(QString::fromStdString(refusal));
    reason->show();
    field->setAccessibleDescription(QString::fromStdString(refusal));
    field->selectAll();
    field->setFocus();
    QAccessibleEvent told(field, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&told);
  });
  field->setFocus();
  Run(box);
  return accepted;
}
