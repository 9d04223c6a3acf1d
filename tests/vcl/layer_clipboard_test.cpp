// The clipboard: the text put there is what is pasted, whole, in any script, and replaces what
// was there before.
#include "Clipbrd.h"

#include <gtest/gtest.h>

TEST(LayerClipboard, TheTextPutThereIsReadBackWholeInPlaceOfTheLast) {
  for (const std::string text : {"4294967295", "番号 1234", "aB3xK9pQ7hKq2xMa", ""}) {
    SetClipboardText(text);
    EXPECT_EQ(ClipboardText(), text);
  }
}
