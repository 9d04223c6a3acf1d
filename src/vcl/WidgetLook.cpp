#include "WidgetLook.h"

#include "DesktopPortal.h"
#include "KdeGlobals.h"

#include <QApplication>
#include <QPalette>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>

#include <optional>

namespace {

// What Qt chose for the platform before the classic look replaced it.
struct TDesktopDefaults {
  QString Style;
  QPalette Palette;
};

std::optional<TDesktopDefaults>& Defaults() {
  static std::optional<TDesktopDefaults> defaults;
  return defaults;
}

bool DesktopOn = false;
// Counts the times the desktop's look was put on: a portal's answer to an earlier time is too late.
int DesktopTimes = 0;

// "r,g,b" as a colour scheme writes it.
std::optional<QColor> SchemeColour(const QString& Group, const QString& Key) {
  const std::optional<QString> value = KdeGlobal(Group, Key);
  if (!value) return std::nullopt;
  const QStringList parts = value->split(',');
  if (parts.size() < 3) return std::nullopt;
  int rgb[3];
  for (int i = 0; i < 3; ++i) {
    bool ok = false;
    rgb[i] = parts[i].trimmed().toInt(&ok);
    if (!ok || rgb[i] < 0 || rgb[i] > 255) return std::nullopt;
  }
  return QColor(rgb[0], rgb[1], rgb[2]);
}

// The desktop's palette: a KDE colour scheme's, where kdeglobals has one (Qt 6 reads it only
// through KDE's own platform plugin), over what the platform gave.
QPalette DesktopPalette(const QPalette& Platform) {
  const std::optional<QColor> window = SchemeColour("Colors:Window", "BackgroundNormal");
  if (!window) return Platform;
  const QColor button = SchemeColour("Colors:Button", "BackgroundNormal").value_or(*window);
  // The shades of bevels and frames, worked out from the button's and the window's colours.
  QPalette palette(button, *window);
  const struct {
    const char* Group;
    const char* Key;
    QPalette::ColorRole Role;
  } roles[] = {
      {"Colors:Window", "ForegroundNormal", QPalette::WindowText},
      {"Colors:Button", "ForegroundNormal", QPalette::ButtonText},
      {"Colors:View", "BackgroundNormal", QPalette::Base},
      {"Colors:View", "BackgroundAlternate", QPalette::AlternateBase},
      {"Colors:View", "ForegroundNormal", QPalette::Text},
      {"Colors:Selection", "BackgroundNormal", QPalette::Highlight},
      {"Colors:Selection", "ForegroundNormal", QPalette::HighlightedText},
      {"Colors:Tooltip", "BackgroundNormal", QPalette::ToolTipBase},
      {"Colors:Tooltip", "ForegroundNormal", QPalette::ToolTipText},
      {"Colors:View", "ForegroundLink", QPalette::Link},
  };
  for (const auto& r : roles)
    if (const std::optional<QColor> c = SchemeColour(r.Group, r.Key)) palette.setColor(r.Role, *c);
  // Greyed texts take the scheme's inactive foreground.
  if (const std::optional<QColor> inactive = SchemeColour("Colors:Window", "ForegroundInactive"))
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
      palette.setColor(QPalette::Disabled, role, *inactive);
  return palette;
}

// Dark colours of the program's own, for a desktop that only says it prefers dark ones.
QPalette DarkPalette() {
  const QColor window(45, 47, 50), button(56, 59, 63), base(32, 34, 36), text(232, 232, 232);
  QPalette palette(button, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::ToolTipBase, base);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::Highlight, QColor(48, 140, 198));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, QColor(110, 180, 240));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    palette.setColor(QPalette::Disabled, role, QColor(130, 134, 138));
  return palette;
}

// The portal's answers come to a child of the application, gone with it.
QObject& PortalReplies() {
  static QObject* replies = new QObject(qApp);
  return *replies;
}

// Before the palette: setting a style puts its own palette on the widgets.
void ApplyStyle(const QString& Style) { QApplication::setStyle(QStyleFactory::create(Style)); }

// Qt's built-in Windows style with its standard colours.
void ApplyClassic() {
  ApplyStyle("Windows");
  QApplication::setPalette(QApplication::style()->standardPalette());
}

}  // namespace

void StartInClassicLook() {
  Defaults() = TDesktopDefaults{QApplication::style()->name(), QApplication::palette()};
  ApplyClassic();
}

bool DesktopLook() { return DesktopOn; }

void SetDesktopLook(bool On) {
  if (!Defaults() || On == DesktopOn) return;
  DesktopOn = On;
  if (!On) return ApplyClassic();
  ApplyStyle(Defaults()->Style);
  QApplication::setPalette(DesktopPalette(Defaults()->Palette));
  // A KDE colour scheme says what colours; otherwise a desktop that prefers dark colours (GNOME's
  // and others' color-scheme of 1 in the settings portal) gets the program's dark ones.
  if (SchemeColour("Colors:Window", "BackgroundNormal")) return;
  const int times = ++DesktopTimes;
  AskDesktopPortal(PortalReplies(), "org.freedesktop.appearance", "color-scheme", [times](const QVariant& Value) {
    bool ok = false;
    const unsigned scheme = Value.toUInt(&ok);
    if (ok && scheme == 1 && DesktopOn && times == DesktopTimes) QApplication::setPalette(DarkPalette());
  });
}
