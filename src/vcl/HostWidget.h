// The platform widget behind a windowed control that hosts graphic controls: it paints them and
// passes mouse input, keys and the keyboard focus on to the control, which routes them to them.
#pragma once

#include <QWidget>

class QKeyEvent;
class TWinControl;

// The key as the window's shortcuts take it: its code with Shift, Ctrl, Alt and Meta.
int ShortCutOf(const QKeyEvent& Event);

class HostWidget : public QWidget {
public:
  HostWidget(TWinControl& Control, QWidget* Parent = nullptr);
  TWinControl& Control() const { return FControl; }

protected:
  bool event(QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void changeEvent(QEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  void closeEvent(QCloseEvent* Event) override;

private:
  void Mouse(int Kind, QMouseEvent* Event);
  // Pictures are made at the ratio of the screen the shown window is on.
  void FollowScreenRatio();

  TWinControl& FControl;
};
