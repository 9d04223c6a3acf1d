#include "SingleCopy.h"

#include "Forms.h"

#include <QWidget>

#if defined(Q_OS_UNIX) || defined(Q_OS_WIN)
#include "DataFilesSystem.h"
#include "SingleCopySocket.h"

#include <optional>
#endif

namespace {
void BringMainFormToFront() {
  TForm* form = Application ? Application->MainForm() : nullptr;
  if (!form) return;
  QWidget* window = form->Handle();
  if (window->isMinimized()) window->showNormal();
  window->raise();
  window->activateWindow();
}
}  // namespace

bool ClaimDataFolder(const std::string& Folder) {
#if defined(Q_OS_UNIX) || defined(Q_OS_WIN)
  namespace fs = DataFilesSystem;
  // A file of the user's own in the user's own folder (both made, or tightened, so that only the
  // user can open them): no other user can hold the lock. It goes with the process (on Windows
  // the file too, which the process holds open for itself alone).
  static std::optional<fs::TLock> claim;
  try {
    fs::MakeFolders(Folder);
    fs::MakePrivate(Folder);
    claim.emplace(Folder + "/running.lock", 0);
  } catch (const fs::EHeld&) {
    KnockOnRunningCopy(Folder);
    return false;
  } catch (const EInOutError&) {
    // A folder that takes nothing keeps nothing: this copy plays, and says so when it would keep.
    return true;
  }
  ListenForLaterStarts(Folder, BringMainFormToFront);
  return true;
#else
  // Elsewhere every start plays.
  (void)Folder;
  (void)BringMainFormToFront;
  return true;
#endif
}
