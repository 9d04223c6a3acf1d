// The desktop's settings portal (org.freedesktop.portal.Settings), where the free desktops publish
// their choices: animations, a preference for dark colours.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QObject;

// Asks for Key in Namespace and calls Use with the value once the portal answers, never waiting:
// a desktop without the portal answers with an error, or not at all, and Use is not called. The
// pending reply is a child of Replies, so nothing is called once Replies is gone. Where there is no
// portal (Windows, macOS) nothing is asked.
void AskDesktopPortal(QObject& Replies, const QString& Namespace, const QString& Key,
                      std::function<void(const QVariant&)> Use);
