// A value of KDE's kdeglobals, the file where the desktop keeps its colours and its animation speed.
#pragma once

#include <QString>

#include <optional>

// Key's value in [Group] of the first kdeglobals that has it: in XDG_CONFIG_HOME where that is set,
// on every platform, then in the platform's own places, so the user's file overrides the system's.
std::optional<QString> KdeGlobal(const QString& Group, const QString& Key);
