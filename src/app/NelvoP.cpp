// The program: starts the application, creates its two forms and runs the message loop.
#include "CardArt.h"
#include "DataFiles.h"
#include "Forms.h"
#include "NelvoU.h"
#include "SingleCopy.h"
#include "System.h"
#include "TrumpU.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  Application->SetDesktopId(NELVO_APP_ID);
  // One copy keeps the game: a second start brings the first copy's window to the front.
  if (!ClaimDataFolder(TDataFile::Folder())) return 0;
  RegisterCardArt();
  Application->Initialize();
  Application->CreateForm(FormNelvo);
  Application->CreateForm(FormTrump);
  Application->Run();
  return ExitCode;
}
