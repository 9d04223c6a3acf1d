// A box with a list below its text: the keys alone choose a row and press the row's button, a
// double click on a row does the same, Escape cancels choosing nothing, and a screen reader hears
// the list by its name.
#include "layer_fixture.h"

#include <QAccessible>
#include <QDialog>
#include <QListWidget>
#include <QPushButton>

#include <functional>

namespace {

// Once the next box shows: what the list is named, and how many rows it has; then Act on it.
struct TListSeen {
  std::string Name;
  int Rows = -1;
  bool RowButtonEnabled = false;
  // The list is the next keyboard stop after the default button.
  bool ListAfterDefault = false;
};
void OnNextListBox(TListSeen& Seen, std::function<void(QDialog&, QListWidget&)> Act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, &Seen, Act] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    auto* list = box ? box->findChild<QListWidget*>() : nullptr;
    if (!list || !box->isVisible()) return;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
    const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
    QWidget* next = buttons.isEmpty() ? nullptr : buttons[0]->nextInFocusChain();
    while (next && next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    Seen = {a->text(QAccessible::Name).toStdString(), list->count(), buttons.size() == 3 && buttons[2]->isEnabled(),
            next == list};
    poll->deleteLater();
    Act(*box, *list);
  });
  poll->start(20);
}

void Keys(QWidget& Target, std::initializer_list<Qt::Key> Keys) {
  for (const Qt::Key key : Keys) QTest::keyClick(&Target, key);
}

TEST(LayerListBox, TheKeysOrTheMouseChooseARow) {
  const std::vector<std::string> rows = {"一番目", "二番目", "三番目"};
  const struct {
    const char* What;
    std::vector<std::string> Rows;
    std::function<void(QDialog&, QListWidget&)> Act;
    int Button, Row;
  } cases[] = {
      {"Down and Enter in the list", rows, [](QDialog&, QListWidget& L) { Keys(L, {Qt::Key_Down, Qt::Key_Return}); }, 2, 1},
      {"Enter in the box", rows, [](QDialog& B, QListWidget&) { Keys(B, {Qt::Key_Return}); }, 0, 0},
      {"Escape", rows, [](QDialog& B, QListWidget& L) {
         Keys(L, {Qt::Key_Down});
         Keys(B, {Qt::Key_Escape});
       }, 1, -1},
      {"a double click on the last row", rows,
       [](QDialog&, QListWidget& L) {
         const QRect place = L.visualItemRect(L.item(2));
         // A double click as the window system gives it: a click, then the second press.
         QTest::mouseClick(L.viewport(), Qt::LeftButton, {}, place.center());
         QTest::mouseDClick(L.viewport(), Qt::LeftButton, {}, place.center());
       },
       2, 2},
      {"no rows", {}, [](QDialog& B, QListWidget&) { Keys(B, {Qt::Key_Return}); }, 0, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TListSeen seen;
    OnNextListBox(seen, c.Act);
    const TListBoxAnswer answer = MessageDlgList("成績\r勝ち 1", "最近のゲーム", c.Rows, {"OK", "取消", "遊ぶ"}, 0, 1, 2);
    EXPECT_EQ(answer.Button, c.Button);
    EXPECT_EQ(answer.Row, c.Row);
    EXPECT_EQ(seen.Name, "最近のゲーム");
    EXPECT_EQ(seen.Rows, int(c.Rows.size()));
    EXPECT_EQ(seen.RowButtonEnabled, !c.Rows.empty());
    EXPECT_TRUE(seen.ListAfterDefault);
  }
}

// Taken by a buttons hook, the box is its text and then its rows.
TEST(LayerListBox, AButtonsHookTakesTheTextAndTheRows) {
  std::string taken;
  const TButtonsBoxHook previous = SetButtonsBoxHook([&taken](const std::string& Text, const std::vector<std::string>&) {
    taken = Text;
    return 1;
  });
  const TListBoxAnswer answer = MessageDlgList("成績\r", "最近", {"a", "b"}, {"OK", "取消"}, 0, 0, 1);
  SetButtonsBoxHook(previous);
  EXPECT_EQ(taken, "成績\ra\rb\r");
  EXPECT_EQ(answer.Button, 1);
  EXPECT_EQ(answer.Row, -1);
}

}  // namespace
