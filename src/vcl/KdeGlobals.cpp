/*
 * Reads the files afresh on each call, line by line, and stops at the first match.
 */
#include "KdeGlobals.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringList>

std::optional<QString> KdeGlobal(const QString& Group, const QString& Key) {
  QStringList paths;
  if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) paths << qEnvironmentVariable("XDG_CONFIG_HOME") + "/kdeglobals";
  paths << QStandardPaths::locateAll(QStandardPaths::GenericConfigLocation, "kdeglobals");
  const QString header = '[' + Group + ']';
  // With the '=' included, Color does not match a line such as ColorScheme=Dark.
  const QString start = Key + '=';
  for (const QString& path : paths) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
    bool inGroup = false;
    while (!file.atEnd()) {
      const QString line = QString::fromUtf8(file.readLine()).trimmed();
      // Any other header ends the group, so a key of the same name there is skipped.
      if (line.startsWith('[')) inGroup = line == header;
      else if (inGroup && line.startsWith(start)) return line.mid(start.size()).trimmed();
    }
  }
  return std::nullopt;
}
