// The application's default title, made from the program file's path.
#include "Forms.h"

#include <gtest/gtest.h>

// Drops the folder, cuts at the first dot and lowers all but the first letter:
// "C:\\Games\\NELVO.EXE" gives "Nelvo" and "nELVO.exe" gives "nelvo", while the dot in
// "/opt/game.d/" does no harm.
TEST(LayerDefaultTitle, NameWithoutFolderCutAtTheFirstDotWithTheRestLowerCase) {
  const struct {
    const char* Path;
    const char* Title;
  } cases[] = {{"/usr/bin/Nelvo", "Nelvo"},      {"C:\\Games\\NELVO.EXE", "Nelvo"},
               {"nelvo.bin.x", "nelvo"},         {"./Nelvo", "Nelvo"},
               {"C:/Games/nELVO.exe", "nelvo"},  {"/opt/game.d/Nelvo", "Nelvo"},
               {"Nelvo", "Nelvo"},               {"/usr/bin/", ""},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(DefaultTitle(c.Path), c.Title) << c.Path;
}
