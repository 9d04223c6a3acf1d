// One running copy of the program for each data folder, so that one copy alone keeps the game
// and the statistics there: a second start brings the first copy's main window to the front and
// ends.
#pragma once

#include <string>

// True when this is the only copy using Folder; it stays so for the rest of the process's life,
// however that ends (the system lets the lock go with the process, even when it is killed).
// Otherwise the copy that runs is asked to bring its main window to the front, and this returns
// false. Call it once the application object exists and before any form is created.
bool ClaimDataFolder(const std::string& Folder);
