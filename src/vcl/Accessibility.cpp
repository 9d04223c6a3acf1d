/*
 * Puts items that have no widget into Qt's accessibility tree and tells a screen reader when they
 * change. Each item registers an interface that reads its fields when asked, so a setter stores
 * the value first and then sends a notice through Notify. Two factories give host widgets and the
 * application interfaces that number their extra children after those Qt already lists. TAnnouncer
 * builds on the same notices: Say fills a slot, and the text goes out at once or waits in FWaiting
 * until the activation watch's timer fires.
 */
#include "Accessibility.h"

#include "HostWidget.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {
TAccessibleWatcher Watcher;
bool ReaderAssumed = false;

QAccessibleInterface* InterfaceOf(const TAccessibleItem* Item) {
  return Item ? QAccessible::accessibleInterface(Item->Id()) : nullptr;
}

// The index of Child among Items, or -1.
int IndexIn(const std::vector<TAccessibleItem*>& Items, const QAccessibleInterface* Child) {
  // An item keeps the one interface registered for it until it is destroyed, so comparing pointers
  // is enough.
  for (size_t i = 0; i < Items.size(); ++i)
    if (InterfaceOf(Items[i]) == Child) return int(i);
  return -1;
}

// The frontmost of Items that holds the point of the screen, or null.
QAccessibleInterface* ItemAt(const std::vector<TAccessibleItem*>& Items, int X, int Y) {
  // A later item counts as lying over an earlier one: where items 0 and 2 overlap, the walk from
  // the end meets 2 first.
  for (auto it = Items.rbegin(); it != Items.rend(); ++it) {
    QAccessibleInterface* item = InterfaceOf(*it);
    if (item->rect().contains(X, Y)) return item;
  }
  return nullptr;
}

// Qt drops the notice cheaply while no screen reader listens.
void Send(QAccessibleInterface* Interface, QAccessible::Event Event) {
  if (!QAccessible::isActive() || !Interface) return;
  QAccessibleEvent event(Interface, Event);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

// ---- What the platform sees of an item ----

class TItemAccessible : public QAccessibleInterface {
public:
  explicit TItemAccessible(TAccessibleItem& Item) : FItem(Item) {}

  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return FItem.FHost->Handle()->window()->windowHandle(); }

  QAccessibleInterface* parent() const override {
    if (FItem.FParent) return InterfaceOf(FItem.FParent);
    return QAccessible::queryAccessibleInterface(FItem.FHost->Handle());
  }
  int childCount() const override { return int(FItem.FChildren.size()); }
  QAccessibleInterface* child(int Index) const override {
    return Index >= 0 && Index < childCount() ? InterfaceOf(FItem.FChildren[Index]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* Child) const override { return IndexIn(FItem.FChildren, Child); }
  QAccessibleInterface* childAt(int X, int Y) const override { return ItemAt(FItem.FChildren, X, Y); }

  QString text(QAccessible::Text Kind) const override {
    if (Kind == QAccessible::Name) return QString::fromStdString(FItem.FName);
    if (Kind == QAccessible::Description) return QString::fromStdString(FItem.FDescription);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}

  // On the screen, as the platform wants it.
  QRect rect() const override {
    const TRect r = FItem.FHost->WidgetRect(FItem.BoundsRect());
    return {FItem.FHost->Handle()->mapToGlobal(QPoint(r.Left, r.Top)), QSize(r.Width(), r.Height())};
  }

  QAccessible::Role role() const override {
    switch (FItem.FRole) {
      case TAccessibleRole::arPane: return QAccessible::Pane;
      case TAccessibleRole::arList: return QAccessible::List;
      case TAccessibleRole::arListItem: return QAccessible::ListItem;
      case TAccessibleRole::arNotification: return QAccessible::Notification;
    }
    return QAccessible::NoRole;
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = FItem.FRole != TAccessibleRole::arNotification;
    s.focused = FItem.Focused();
    // Follows BoundsRect: a hidden control still leaves the item visible when it has a rectangle
    // of its own to fall back on, and an item without a control is never reported invisible.
    s.invisible = FItem.FControl && !FItem.FControl->Visible() && FItem.FBounds.IsEmpty();
    return s;
  }

private:
  TAccessibleItem& FItem;
};

// A host control's widget, with its items after its child widgets; a window is a frame named
// by its caption.
class THostAccessible : public QAccessibleWidget {
public:
  explicit THostAccessible(HostWidget* Widget)
      : QAccessibleWidget(Widget, Widget->isWindow() ? QAccessible::Window : QAccessible::Pane) {}

  // Widgets take the first indexes and items the rest: with 2 child widgets and 3 items the count
  // is 5, and index 3 is item 1. child and indexOfChild must keep to the same numbering, or a
  // reader walking the tree lands on the wrong object.
  int childCount() const override { return QAccessibleWidget::childCount() + int(Items().size()); }
  QAccessibleInterface* child(int Index) const override {
    const int widgets = QAccessibleWidget::childCount();
    if (Index < widgets) return QAccessibleWidget::child(Index);
    return Index - widgets < int(Items().size()) ? InterfaceOf(Items()[Index - widgets]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    const int item = IndexIn(Items(), Child);
    return item < 0 ? QAccessibleWidget::indexOfChild(Child) : QAccessibleWidget::childCount() + item;
  }
  // Widgets cover what the control draws itself.
  QAccessibleInterface* childAt(int X, int Y) const override {
    if (QAccessibleInterface* widget = QAccessibleWidget::childAt(X, Y)) return widget;
    return ItemAt(Items(), X, Y);
  }
  QAccessibleInterface* focusChild() const override {
    // The keyboard is on the host's own widget here, so the item stands in for it; a focused child
    // widget is left to Qt.
    if (widget()->hasFocus() && Host().AccessibleFocus()) return InterfaceOf(Host().AccessibleFocus());
    return QAccessibleWidget::focusChild();
  }

private:
  TWinControl& Host() const { return static_cast<HostWidget*>(widget())->Control(); }
  const std::vector<TAccessibleItem*>& Items() const { return Host().AccessibleItems(); }
};

QAccessibleInterface* HostAccessibleFactory(const QString&, QObject* Object) {
  auto* host = dynamic_cast<HostWidget*>(Object);
  return host ? new THostAccessible(host) : nullptr;
}

// The program, with a menu that is open among its windows. Qt leaves popups out of the
// application's children, so a reader found the open menu in no window and passed over it as
// gone: Orca said the item, never the menu's name.
class TApplicationAccessible : public QAccessibleApplication {
public:
  int childCount() const override { return QAccessibleApplication::childCount() + int(OpenMenus().size()); }
  QAccessibleInterface* child(int Index) const override {
    const int windows = QAccessibleApplication::childCount();
    if (Index < windows) return QAccessibleApplication::child(Index);
    const QList<QMenu*> menus = OpenMenus();
    return Index - windows < menus.size() ? QAccessible::queryAccessibleInterface(menus[Index - windows]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* Child) const override {
    // An item's interface has no object; the cast then yields null, which is not among the menus,
    // and the search goes on with Qt's own children.
    const int menu = Child ? int(OpenMenus().indexOf(qobject_cast<QMenu*>(Child->object()))) : -1;
    return menu < 0 ? QAccessibleApplication::indexOfChild(Child) : QAccessibleApplication::childCount() + menu;
  }

private:
  // Gathered anew at each call, so that indexes and count follow the menus as they open and close.
  static QList<QMenu*> OpenMenus() {
    QList<QMenu*> menus;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* menu = qobject_cast<QMenu*>(window); menu && menu->isVisible()) menus.append(menu);
    return menus;
  }
};

QAccessibleInterface* ApplicationAccessibleFactory(const QString&, QObject* Object) {
  // The test for null matters when no application exists: qApp is null then too and would match.
  return Object && Object == qApp ? new TApplicationAccessible : nullptr;
}

void InstallHostAccessibility() {
  static const bool installed =
      (QAccessible::installFactory(HostAccessibleFactory), QAccessible::installFactory(ApplicationAccessibleFactory), true);
  (void)installed;
}

// ---- TAccessibleItem ----

TAccessibleItem::TAccessibleItem(TWinControl* Host, TAccessibleRole Role) : FHost(Host), FRole(Role) {
  FId = QAccessible::registerAccessibleInterface(new TItemAccessible(*this));
}

// Clears the pointers to this item held by its parent, its children and its host, so the host must
// still exist. The children are let go, not deleted: an item does not own what it lists.
TAccessibleItem::~TAccessibleItem() {
  if (FParent) std::erase(FParent->FChildren, this);
  for (TAccessibleItem* child : FChildren) child->FParent = nullptr;
  std::erase(FHost->FAccessibleItems, this);
  if (FHost->FAccessibleFocus == this) FHost->FAccessibleFocus = nullptr;
  QAccessible::deleteAccessibleInterface(FId);
}

bool ScreenReaderListening() { return ReaderAssumed || QAccessible::isActive(); }

bool SetScreenReaderAssumed(bool Value) { return std::exchange(ReaderAssumed, Value); }

TAccessibleWatcher SetAccessibleWatcher(TAccessibleWatcher NewWatcher) {
  return std::exchange(Watcher, std::move(NewWatcher));
}

void TAccessibleItem::Notify(TAccessibleNotice Notice) {
  // Indexed by the notice's number, so the order must be that of TAccessibleNotice:
  // anChildrenChanged is 3 and picks ObjectReorder.
  static const QAccessible::Event events[] = {QAccessible::Focus, QAccessible::NameChanged,
                                              QAccessible::DescriptionChanged, QAccessible::ObjectReorder,
                                              QAccessible::ObjectShow};
  if (Watcher) Watcher(*this, Notice);
  Send(InterfaceOf(this), events[int(Notice)]);
}

void TAccessibleItem::SetName(const std::string& Value) {
  if (Value == FName) return;
  FName = Value;
  Notify(TAccessibleNotice::anNameChanged);
}

void TAccessibleItem::SetDescription(const std::string& Value) {
  if (Value == FDescription) return;
  FDescription = Value;
  Notify(TAccessibleNotice::anDescriptionChanged);
}

TRect TAccessibleItem::BoundsRect() const {
  return FControl && FControl->Visible() ? FControl->BoundsRect() : FBounds;
}

void TAccessibleItem::SetChildren(const std::vector<TAccessibleItem*>& Value) {
  if (Value == FChildren) return;
  for (TAccessibleItem* child : FChildren)
    if (std::find(Value.begin(), Value.end(), child) == Value.end()) child->FParent = nullptr;
  for (TAccessibleItem* child : Value) {
    // Keeps an item from staying in two lists. If A lists x and y and B is given y, A shrinks to x
    // and sends its notice, then y gets B as parent, and B sends its own notice last.
    if (child->FParent && child->FParent != this) {
      std::erase(child->FParent->FChildren, child);
      child->FParent->Notify(TAccessibleNotice::anChildrenChanged);
    }
    child->FParent = this;
  }
  FChildren = Value;
  Notify(TAccessibleNotice::anChildrenChanged);
}

bool TAccessibleItem::Focused() const { return FHost->FAccessibleFocus == this && FHost->Handle()->hasFocus(); }

void TAccessibleItem::SetFocus() {
  FHost->FAccessibleFocus = this;
  // Without the keyboard the item is just remembered; AccessibleFocusShown calls this again to
  // send the notice later.
  if (FHost->Handle()->hasFocus()) Notify(TAccessibleNotice::anFocus);
}

// ---- TAnnouncer ----

// Announces what waited once the host's window has been in front for a moment.
class TAnnouncer::TActivationWatch : public QObject {
public:
  TActivationWatch(TAnnouncer& Announcer, QWidget* Window) : FAnnouncer(Announcer), FWindow(Window) {
    Window->installEventFilter(this);
    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      // The queue is emptied before the first notice goes out, so a Say called from a watcher
      // meanwhile adds to a new list and not to the one being walked.
      for (TAccessibleItem* item : std::exchange(FAnnouncer.FWaiting, {})) FAnnouncer.Announce(*item);
    });
  }
  // Whether the window is in front and a screen reader has had time to speak it.
  bool Settled() const { return FWindow->isActiveWindow() && FActivated.isValid() && !FTimer.isActive() &&
                                FActivated.elapsed() >= WindowSpoken.count(); }
  // Starts the timer for what is left of WindowSpoken: 200 ms after activation it runs 400 ms, and
  // after 900 ms it runs 0. With no activation seen yet it runs the full 600 ms. A running timer
  // is left alone, as it will send the whole queue; with the window behind, the event filter
  // starts the timer on activation.
  void Wait() {
    if (FWindow->isActiveWindow() && !FTimer.isActive())
      FTimer.start(int(std::max<qint64>(0, WindowSpoken.count() - (FActivated.isValid() ? FActivated.elapsed() : 0))));
  }

protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::WindowActivate) {
      FActivated.start();
      if (!FAnnouncer.FWaiting.empty()) FTimer.start(WindowSpoken);
    }
    return false;
  }

private:
  TAnnouncer& FAnnouncer;
  QWidget* FWindow;
  QElapsedTimer FActivated;
  QTimer FTimer;
};

TAnnouncer::TAnnouncer(TWinControl* Host) {
  for (TAccessibleItem*& item : FItems) item = new TAccessibleItem(Host, TAccessibleRole::arNotification);
  FWatch = std::make_unique<TActivationWatch>(*this, Host->Handle()->window());
}

TAnnouncer::~TAnnouncer() {
  // Stops the timer and the event filter before the items they would announce are deleted.
  FWatch.reset();
  for (TAccessibleItem* item : FItems) delete item;
}

void TAnnouncer::Say(const std::string& Text) {
  // The slots form a ring: the first text goes to slot 1, the seventh to 7, the eighth to 0, and
  // the ninth takes slot 1 again.
  FLast = (FLast + 1) % Kept;
  TAccessibleItem& item = *FItems[FLast];
  // A reused slot may still be waiting with its old text. Taking it out keeps the item from being
  // queued twice and puts the new text last; of nine texts said with the window behind, the first
  // is dropped.
  std::erase(FWaiting, &item);
  // Set directly: SetName would send its notice at once, before a reader heeds the window.
  item.FName = Text;
  // A text that finds others waiting joins them even when the window has settled, or it would
  // overtake them.
  if (FWaiting.empty() && FWatch->Settled()) return Announce(item);
  FWaiting.push_back(&item);
  FWatch->Wait();
}

void TAnnouncer::Announce(TAccessibleItem& Item) {
  Item.Notify(TAccessibleNotice::anNameChanged);
  Item.Notify(TAccessibleNotice::anShown);
}

// Slots not used yet are listed too, with an empty name, so the host's list need not change as
// texts come.
std::vector<TAccessibleItem*> TAnnouncer::Items() const { return {std::begin(FItems), std::end(FItems)}; }

void AccessibleChildrenChanged(TWinControl& Host) {
  Send(QAccessible::queryAccessibleInterface(Host.Handle()), QAccessible::ObjectReorder);
}

void AccessibleFocusShown(TWinControl& Host) {
  if (TAccessibleItem* focus = Host.AccessibleFocus()) focus->SetFocus();
}
