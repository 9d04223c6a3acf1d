// What a screen reader is told of a modal box: named by its title, a box of information is a plain
// dialog, an error or a question an alert; its text is told as words, its description, without the line breaks and spaces that place it
// in the box, or in the words the program gives for it, while the box shows its text as given. The
// text is the box's paragraph, which reads the same words, not a label, which Orca would say
// besides the description.
#include "layer_fixture.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

#include <functional>

namespace {

struct TBoxReading {
  QAccessible::Role Role = QAccessible::NoRole;
  std::string Name;
  std::string Description;
  std::string LabelName;
  QAccessible::Role LabelRole = QAccessible::NoRole;
  std::string Shown;
};

// Reads the next box once it shows, then presses its default button.
void ReadNextBox(TBoxReading& Reading) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, &Reading] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QAccessibleInterface* text = label ? QAccessible::queryAccessibleInterface(label) : nullptr;
    Reading = {a->role(), a->text(QAccessible::Name).toStdString(), a->text(QAccessible::Description).toStdString(),
               text ? text->text(QAccessible::Name).toStdString() : "(no label)",
               text ? text->role() : QAccessible::NoRole, box->text().toStdString()};
    poll->deleteLater();
    QAbstractButton* press = box->defaultButton();
    (press ? press : box->buttons().front())->click();
  });
  poll->start(20);
}

TEST(LayerBoxReading, EachKindHasItsRoleAndItsWords) {
  const struct {
    const char* What;
    std::function<void()> Open;
    QAccessible::Role Role;
    const char* Words;
    const char* Shown;
  } cases[] = {
      {"a message", [] { ShowMessage("\r\r\r　　　おめでとう　　　\r\r\r"); }, QAccessible::Dialog, "おめでとう",
       "\n\n\n　　　おめでとう　　　⁠\n\n\n"},
      {"an error", [] { MessageDlg(TMsgDlgType::mtError, Application->Title(), "Range check error"); }, QAccessible::AlertMessage,
       "Range check error", "Range check error"},
      {"a question", [] { MessageDlgButtons("\r　やめますか？　\r", {"はい", "いいえ"}, 1, 1); }, QAccessible::AlertMessage,
       "やめますか？", "\n　やめますか？　⁠\n"},
      {"figures with their words",
       [] { MessageDlgButtons("時間　1:39\r手数　-", {"OK"}, 0, 0, TMsgDlgType::mtInformation, "時間 1分39秒、手数 なし"); },
       QAccessible::Dialog, "時間 1分39秒、手数 なし", "時間　1:39\n手数　-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TBoxReading reading;
    ReadNextBox(reading);
    c.Open();
    EXPECT_EQ(reading.Role, c.Role);
    EXPECT_EQ(reading.Name, Application->Title());
    EXPECT_EQ(reading.Description, c.Words);
    EXPECT_EQ(reading.LabelName, c.Words);
    EXPECT_EQ(reading.LabelRole, QAccessible::Paragraph);
    EXPECT_EQ(reading.Shown, c.Shown);
  }
}

}  // namespace
