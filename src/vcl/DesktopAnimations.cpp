#include "DesktopAnimations.h"

#include "KdeGlobals.h"

#include <QObject>

#include <optional>

#ifdef NELVO_DESKTOP_PORTAL
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#endif

namespace {

// [KDE] AnimationDurationFactor, where a kdeglobals has it.
std::optional<bool> KdeGlobalsAnimations() {
  const std::optional<QString> value = KdeGlobal("KDE", "AnimationDurationFactor");
  if (!value) return std::nullopt;
  bool ok = false;
  const double factor = value->toDouble(&ok);
  if (!ok) return std::nullopt;
  return factor > 0;
}

#ifdef NELVO_DESKTOP_PORTAL
// The portal's Read answers a variant holding the value's variant.
QVariant Unwrapped(QVariant Value) {
  while (Value.canConvert<QDBusVariant>() && Value.userType() == qMetaTypeId<QDBusVariant>())
    Value = Value.value<QDBusVariant>().variant();
  return Value;
}

void AskPortal(QObject& Replies, const QString& Namespace, const QString& Key, std::function<void(const QVariant&)> Use) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                                     "org.freedesktop.portal.Settings", "Read");
  call << Namespace << Key;
  // Never waited for: a desktop without the portal answers with an error, or not at all.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 2000), &Replies);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &Replies, [watcher, Use = std::move(Use)] {
    const QDBusPendingReply<QVariant> reply = *watcher;
    if (!reply.isError()) Use(Unwrapped(reply.value()));
    watcher->deleteLater();
  });
}
#endif

}  // namespace

TDesktopAnimations::TDesktopAnimations(std::function<void(bool On)> Answer)
    : FAnswer(std::move(Answer)), FReplies(std::make_unique<QObject>()) {
  if (const std::optional<bool> kde = KdeGlobalsAnimations()) FAnswer(*kde);
#ifdef NELVO_DESKTOP_PORTAL
  AskPortal(*FReplies, "org.gnome.desktop.interface", "enable-animations", [this](const QVariant& V) {
    if (V.typeId() == QMetaType::Bool) FAnswer(V.toBool());
  });
  AskPortal(*FReplies, "org.kde.kdeglobals.KDE", "AnimationDurationFactor", [this](const QVariant& V) {
    bool ok = false;
    const double factor = V.toDouble(&ok);
    if (ok) FAnswer(factor > 0);
  });
#endif
}

TDesktopAnimations::~TDesktopAnimations() = default;
