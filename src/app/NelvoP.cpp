// The program: starts the application, creates its two forms and runs the message loop.
#include "CardArt.h"
#include "Forms.h"
#include "NelvoU.h"
#include "System.h"
#include "TrumpU.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  Application->SetDesktopId(NELVO_APP_ID);
  RegisterCardArt();
  Application->Initialize();
  Application->CreateForm(FormNelvo);
  Application->CreateForm(FormTrump);
  Application->Run();
  return ExitCode;
}
