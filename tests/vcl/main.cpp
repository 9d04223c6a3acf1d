// Runs the window tests inside one application object, on Qt's offscreen platform unless a
// display is chosen.
#include "Forms.h"
#include "Languages.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", NELVO_OFFSCREEN, 0);
  TApplication application(argc, argv);
  Application->Initialize();
  // The tests read the Japanese texts whatever the locale they run in; a test of another language
  // chooses it itself.
  ChooseLanguage({"ja"});
  return RUN_ALL_TESTS();
}
