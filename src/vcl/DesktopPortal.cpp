/*
 * Sends one asynchronous D-Bus Read per call and passes the unwrapped value on from the event
 * loop; without NELVO_DESKTOP_PORTAL it does nothing.
 */
#include "DesktopPortal.h"

#ifdef NELVO_DESKTOP_PORTAL
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {
// The portal's Read answers a variant holding the value's variant.
QVariant Unwrapped(QVariant Value) {
  // A variant holding a variant holding true comes out as plain true.
  while (Value.canConvert<QDBusVariant>() && Value.userType() == qMetaTypeId<QDBusVariant>())
    Value = Value.value<QDBusVariant>().variant();
  return Value;
}
}  // namespace

void AskDesktopPortal(QObject& Replies, const QString& Namespace, const QString& Key,
                      std::function<void(const QVariant&)> Use) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                                     "org.freedesktop.portal.Settings", "Read");
  call << Namespace << Key;
  // After 2000 ms without an answer the call finishes as an error, so the watcher is still freed.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 2000), &Replies);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &Replies, [watcher, Use = std::move(Use)] {
    const QDBusPendingReply<QVariant> reply = *watcher;
    if (!reply.isError()) Use(Unwrapped(reply.value()));
    // Deferred, because the watcher is still emitting finished and its connection holds this
    // running lambda.
    watcher->deleteLater();
  });
}
#else
void AskDesktopPortal(QObject&, const QString&, const QString&, std::function<void(const QVariant&)>) {}
#endif
