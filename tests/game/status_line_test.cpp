// The status line's words: the game's figures, a refusal for a few seconds in their place, and
// between games the last won game or how to begin.
#include "StatusLineU.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const TStatusLine::TClock::time_point T0{};
const TGameFigures Playing{12, 185'400, 2};
const std::string Guide = "開始か新しいゲームで始めます。メニューは右クリック、メニューキーか「メニュー」で開きます";

TEST(StatusLine, FiguresWhilePlayingAndHowToBeginBetweenGames) {
  TStatusLine line;
  EXPECT_EQ(line.Text(Playing, T0), "手数 12　時間 3:05　そろった組 2/4");
  EXPECT_EQ(line.Text(TGameFigures{0, 999, 0}, T0), "手数 0　時間 0:00　そろった組 0/4");
  EXPECT_EQ(line.Text(std::nullopt, T0), Guide);
}

TEST(StatusLine, ARefusalShowsForThreeSecondsInPlaceOfAnything) {
  TStatusLine line;
  line.Refuse("1列目は空いています", T0);
  for (const auto& figures : {std::optional<TGameFigures>(Playing), std::optional<TGameFigures>()}) {
    EXPECT_EQ(line.Text(figures, T0 + 2999ms), "1列目は空いています");
    EXPECT_EQ(line.Text(figures, T0 + 3000ms), figures ? "手数 12　時間 3:05　そろった組 2/4" : Guide);
  }
  // A new game clears it at once.
  line.Refuse("1列目は空いています", T0);
  line.GameStarted();
  EXPECT_EQ(line.Text(Playing, T0), "手数 12　時間 3:05　そろった組 2/4");
}

TEST(StatusLine, TheWonGameStaysUntilTheNextStarts) {
  for (const bool record : {false, true}) {
    TStatusLine line;
    line.Won({87, 61'000, 4}, record);
    EXPECT_EQ(line.Text(std::nullopt, T0), record ? "勝ち　時間 1:01　手数 87　新記録" : "勝ち　時間 1:01　手数 87");
    EXPECT_TRUE(line.Shorter(std::nullopt, T0).empty());
    line.GameStarted();
    EXPECT_EQ(line.Text(std::nullopt, T0), Guide);
  }
}

// For a bar too narrow for the line: the figures without their names; the reason's first
// sentence, in either language's full stop, and then the refusal in a word; how to deal.
TEST(StatusLine, ShorterFormsKeepTheFiguresTheReasonsFirstSentenceAndTheRefusalInAWord) {
  TStatusLine line;
  EXPECT_EQ(line.Shorter(Playing, T0), std::vector<std::string>{"12　3:05　2/4"});
  EXPECT_EQ(line.Shorter(std::nullopt, T0), std::vector<std::string>{"開始か新しいゲームで始めます"});
  const struct {
    const char* Reason;
    const char* Word;
    std::vector<std::string> Shorter;
  } cases[] = {
      {"ダイヤの7の上には置けません。スペードの7は8の上か空いた列に置けます", "置けません",
       {"ダイヤの7の上には置けません", "置けません"}},
      {"Cannot go onto the 7 of Diamonds. The 7 of Spades goes onto an 8 or an empty column", "Cannot go there",
       {"Cannot go onto the 7 of Diamonds", "Cannot go there"}},
      {"1列目は空いています", "空いた列です", {"空いた列です"}},
      {"1列目は空いています", "", {}},
      // A word the same as the reason is no shorter form.
      {"置けません", "置けません", {}},
  };
  for (const auto& c : cases) {
    line.Refuse(c.Reason, T0, c.Word);
    EXPECT_EQ(line.Shorter(Playing, T0), c.Shorter) << c.Reason;
    EXPECT_EQ(line.Text(Playing, T0), c.Reason);
  }
}

}  // namespace
