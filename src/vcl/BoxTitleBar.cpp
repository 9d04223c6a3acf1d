#include "BoxTitleBar.h"

#include <QtGlobal>

#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
// Windows and macOS give a dialog its close button alone: the box keeps the system's own frame.
void GiveOwnTitleBar(QDialog&) {}
#else
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#ifdef NELVO_X11
#include "X11Position.h"
#endif

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {
// Around the title, a third of the text's height; and the box's edge, a line.
constexpr double PaddingShare = 1.0 / 3.0;
constexpr int Edge = 1;

// The bar's background and text: the selection's while the box is active; else the palette's dark
// shade, which stands apart from the box's body in light and dark palettes alike, with whichever
// of the window's colours reads better on it.
std::pair<QColor, QColor> BarColours(const QPalette& Palette, bool Active) {
  if (Active) return {Palette.color(QPalette::Highlight), Palette.color(QPalette::HighlightedText)};
  const QColor back = Palette.color(QPalette::Dark);
  const QColor light = Palette.color(QPalette::Window), dark = Palette.color(QPalette::WindowText);
  const int lightness = back.lightness();
  return {back, std::abs(light.lightness() - lightness) >= std::abs(dark.lightness() - lightness) ? light : dark};
}

// The bar, painted on the box itself above its contents: the box's children start below it, so
// the presses on it come to the box, and a screen reader finds nothing new in the box (Escape
// closes it as the button does).
class TTitleBar : public QObject {
public:
  explicit TTitleBar(QDialog& Box) : QObject(&Box), FBox(Box) {
    Box.setWindowFlag(Qt::FramelessWindowHint);
    Box.setMouseTracking(true);
    Box.installEventFilter(this);
    FitMargins();
  }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched != &FBox) return false;
    switch (Event->type()) {
      case QEvent::Paint:
        Paint();
        break;
      case QEvent::MouseButtonPress:
        return Press(*static_cast<QMouseEvent*>(Event));
      case QEvent::MouseMove:
        Hover(static_cast<QMouseEvent*>(Event)->position().toPoint());
        break;
      case QEvent::MouseButtonRelease:
        return Release(*static_cast<QMouseEvent*>(Event));
      case QEvent::Leave:
        Hover(QPoint(-1, -1));
        break;
      case QEvent::FontChange:
        FitMargins();
        FBox.update();
        break;
      case QEvent::WindowActivate:
        KeepPlace();
        FBox.update();
        break;
      case QEvent::WindowDeactivate:
      case QEvent::WindowTitleChange:
      case QEvent::PaletteChange:
        FBox.update();
        break;
      default:
        break;
    }
    return false;
  }

private:
  int BarHeight() const {
    const int text = FBox.fontMetrics().height();
    return text + 2 * int(text * PaddingShare + 0.5);
  }
  QRect Bar() const { return QRect(0, 0, FBox.width(), BarHeight()); }
  // A square at the bar's right end.
  QRect CloseButton() const {
    const int h = BarHeight();
    return QRect(FBox.width() - Edge - h, 0, h, h);
  }

  // The box's children keep off the bar and the edge.
  void FitMargins() { FBox.setContentsMargins(Edge, BarHeight(), Edge, Edge); }

  // Qt's window is told where the box really is. A manager that frames it first at the screen's
  // corner and moves the frame after (openbox, with no decoration) can leave Qt's window believing
  // the corner, now and then: a drag would then start from the corner, and a box that grows
  // itself would go back there. Once the box is placed and given the focus, and at each press.
  void KeepPlace() {
#ifdef NELVO_X11
    QWindow* window = FBox.windowHandle();
    if (!window || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    const std::optional<QPoint> at = X11ScreenPosition(window->winId());
    if (!at) return;
    const QPoint logical = (QPointF(*at) / window->devicePixelRatio()).toPoint();
    if (window->position() != logical) window->setPosition(logical);
#endif
  }

  bool Press(const QMouseEvent& Event) {
    if (Event.button() != Qt::LeftButton || !Bar().contains(Event.position().toPoint())) return false;
    if (CloseButton().contains(Event.position().toPoint())) {
      FPressed = true;
      FBox.update(CloseButton());
    } else if (QWindow* window = FBox.windowHandle()) {
      // The window manager moves it, as a drag on its own title bar would.
      KeepPlace();
      window->startSystemMove();
    }
    return true;
  }

  bool Release(const QMouseEvent& Event) {
    if (Event.button() != Qt::LeftButton || !FPressed) return false;
    FPressed = false;
    FBox.update(CloseButton());
    // As the window manager's close button would: the box's own close event decides.
    if (CloseButton().contains(Event.position().toPoint())) FBox.close();
    return true;
  }

  void Hover(QPoint At) {
    const bool over = CloseButton().contains(At);
    if (over == FOver) return;
    FOver = over;
    FBox.update(CloseButton());
  }

  void Paint() {
    QPainter painter(&FBox);
    const QPalette& palette = FBox.palette();
    const auto [back, fore] = BarColours(palette, FBox.isActiveWindow());
    const QRect bar = Bar();
    painter.fillRect(bar, back);
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawRect(FBox.rect().adjusted(0, 0, -1, -1));

    const QRect close = CloseButton();
    QFont font = FBox.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(fore);
    // Centred on the bar, clear of the close button on either side.
    const QRect label = bar.adjusted(close.width(), 0, -close.width(), 0);
    painter.drawText(label, Qt::AlignCenter,
                     QFontMetrics(font).elidedText(FBox.windowTitle(), Qt::ElideRight, label.width()));

    painter.setRenderHint(QPainter::Antialiasing);
    if (FOver || FPressed) {
      QColor shade = fore;
      shade.setAlphaF(FPressed ? 0.35F : 0.2F);
      const int inset = close.height() / 8;
      painter.setPen(Qt::NoPen);
      painter.setBrush(shade);
      painter.drawRoundedRect(QRectF(close.adjusted(inset, inset, -inset, -inset)), inset, inset);
    }
    // The cross, a third of the button wide.
    const QRectF cross = QRectF(close).adjusted(close.width() / 3.0, close.height() / 3.0, -close.width() / 3.0,
                                                -close.height() / 3.0);
    painter.setPen(QPen(fore, std::max(1.0, close.height() / 14.0), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.bottomLeft(), cross.topRight());
  }

  QDialog& FBox;
  bool FOver = false;
  bool FPressed = false;
};
}  // namespace

void GiveOwnTitleBar(QDialog& Box) { new TTitleBar(Box); }
#endif
