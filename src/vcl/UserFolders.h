// The user's own folders for this program, as the system names them. On Unix the names are the
// environment's bytes as they are, whatever their encoding, so that a file always lands where the
// user's home says, and two homes that differ in any byte never share a folder.
#pragma once

#include <optional>
#include <string>

namespace UserFolders {

// The program's data: <XDG_DATA_HOME, else ~/.local/share>/<application name> (on other
// systems, the platform's own place). NELVO_DATA_HOME, when set, stands for XDG_DATA_HOME, and
// on every platform: the one way the tests choose the data folder.
std::string AppData();
// The program's files that can be made again: <XDG_CACHE_HOME, else ~/.cache>/<application name>.
std::string AppCache();
// XDG_RUNTIME_DIR when it names a folder of the user's that no one else can open; nothing
// otherwise, or where the system has no such folder.
std::optional<std::string> Runtime();

}  // namespace UserFolders
