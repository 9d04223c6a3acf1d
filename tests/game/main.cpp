// Runs the window tests inside one application object, on Qt's offscreen platform unless a
// display is chosen.
#include "CardArt.h"
#include "Forms.h"
#include "Languages.h"

#include <gtest/gtest.h>

#include <QByteArray>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray(NELVO_OFFSCREEN));
  // The tests' own desktop, whatever the one they run on says of animations.
  qputenv("XDG_CONFIG_HOME", QByteArray(NELVO_STILL_DESKTOP));
  TApplication application(argc, argv);
  RegisterCardArt();
  Application->Initialize();
  // The tests read the Japanese texts whatever the locale they run in; a test of another language
  // chooses it itself.
  ChooseLanguage({"ja"});
  return RUN_ALL_TESTS();
}
