/*
 * Passes text as UTF-8 to and from Qt's clipboard, which needs an existing QGuiApplication.
 */
#include "Clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

void SetClipboardText(const std::string& Text) { QGuiApplication::clipboard()->setText(QString::fromStdString(Text)); }

std::string ClipboardText() { return QGuiApplication::clipboard()->text().toStdString(); }
