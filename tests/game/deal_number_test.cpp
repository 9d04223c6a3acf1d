// 番号で配る…: deal N against the rule as the README writes it, worked out here on its own; the
// codes of deals without a number, read back and refused when mistyped; the box's refusals and
// Escape; the question before leaving a game with a move; the number or code copied.
#include "KeepFixture.h"

#include "Clipbrd.h"
#include "DealNumberU.h"
#include "SolverTables.h"
#include "StatusLineU.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The README's rule: faces 0..51 (clubs, diamonds, hearts, spades, each Ace to King), the state
// set to N, and for n = 51 down to 1: state = state * 134775813 + 1 (mod 2^32),
// j = (state * (n + 1)) >> 32, faces n and j change places.
std::vector<std::pair<int, int>> ReferenceDeal(std::uint32_t N) {
  std::vector<int> faces(52);
  for (int k = 0; k < 52; ++k) faces[k] = k;
  std::uint32_t state = N;
  for (int n = 51; n >= 1; --n) {
    state = state * 134775813u + 1u;
    const int j = int((std::uint64_t(state) * std::uint64_t(n + 1)) >> 32);
    std::swap(faces[n], faces[j]);
  }
  std::vector<std::pair<int, int>> cards;
  for (int f : faces) cards.emplace_back(f / 13, f % 13 + 1);
  return cards;
}

class DealNumberTest : public KeepFixture {
protected:
  void SetUp() override {
    KeepFixture::SetUp();
    FPreviousInput = SetInputBoxHook([this](const std::string&, const std::string& Reason) -> std::optional<std::string> {
      Reasons.push_back(Reason);
      if (Typed.empty()) return std::nullopt;
      std::string text = Typed.front();
      Typed.erase(Typed.begin());
      return text;
    });
    FPreviousButtons = SetButtonsBoxHook([this](const std::string& Text, const std::vector<std::string>&) {
      Questions.push_back(Text);
      return Answer;
    });
    Tick();
  }
  void TearDown() override {
    SetInputBoxHook(FPreviousInput);
    SetButtonsBoxHook(FPreviousButtons);
    KeepFixture::TearDown();
  }

  // Ctrl+G with these texts typed one after another; Escape once they run out.
  void DealByBox(std::vector<std::string> Texts) {
    Typed = std::move(Texts);
    Reasons.clear();
    Form().MenuDealNumber->Click();
  }
  std::vector<std::pair<int, int>> TableFaces() {
    std::vector<std::pair<int, int>> cards;
    for (int k = 0; k < 52; ++k) cards.emplace_back(int(Card(k)->Suit), int(Card(k)->Rank));
    return cards;
  }

  std::vector<std::string> Typed;
  std::vector<std::string> Reasons;
  std::vector<std::string> Questions;
  int Answer = 0;

private:
  TInputBoxHook FPreviousInput;
  TButtonsBoxHook FPreviousButtons;
};

TEST_F(DealNumberTest, DealsTheNumberedDealByTheWrittenRule) {
  for (const std::uint32_t n : {1u, 2u, 1234u, 20270104u, 2147483648u, 4294967295u}) {
    SCOPED_TRACE(n);
    // Wherever the generator stands before, the number alone decides the deal.
    RandSeed = n * 7u + 3u;
    DealByBox({std::to_string(n)});
    ASSERT_TRUE(Form().Playing);
    EXPECT_EQ(TableFaces(), ReferenceDeal(n));
    EXPECT_TRUE(LegalTable());
    for (int c = 1; c <= 10; ++c) EXPECT_EQ(Form().ColumnCount[c], c < 8 ? c : 8) << "column " << c;
    EXPECT_EQ(Form().Columns[10][1], 9);
  }
}

TEST_F(DealNumberTest, ReadsNumbersAndRefusesAnythingElse) {
  const std::string code = DealCode(NumberedDealFaces(99));
  const struct {
    std::string Text;
    std::optional<std::uint32_t> Number;
    bool Code = false;
  } cases[] = {
      {code, std::nullopt, true},
      {"  " + code + " ", std::nullopt, true},
      {code.substr(1), std::nullopt},
      {code + "a", std::nullopt},
      {code.substr(0, 20) + "-" + code.substr(21), std::nullopt},
      {"abc123", std::nullopt},
      {"1", 1u},
      {"  42\t", 42u},
      {"００４２", 42u},
      {"4294967295", 4294967295u},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"0", std::nullopt},
      {"4294967296", std::nullopt},
      {"123456789012345678901234567890", std::nullopt},
      {"-5", std::nullopt},
      {"+5", std::nullopt},
      {"1.5", std::nullopt},
      {"12 34", std::nullopt},
      {"1e3", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    const TDealNumberReading reading = ReadDealNumber(c.Text);
    EXPECT_EQ(reading.Number, c.Number);
    EXPECT_EQ(reading.Code.has_value(), c.Code);
    EXPECT_EQ(reading.Refusal == nullptr, c.Number.has_value() || c.Code);
  }
  if (const std::optional<TDealFaces> faces = ReadDealNumber(code).Code) {
    EXPECT_EQ(*faces, NumberedDealFaces(99));
  }
  // Each refusal says something of its own: not digits nor a code, a number out of range, a code
  // of the wrong length, a code mistyped.
  std::string mistyped = code;
  mistyped[5] = mistyped[5] == 'a' ? 'b' : 'a';
  std::vector<std::string> reasons;
  for (const std::string& text : {std::string("1.5"), std::string("0"), std::string("abc"), mistyped})
    reasons.push_back(ReadDealNumber(text).Refusal ? ReadDealNumber(text).Refusal : "(taken)");
  std::sort(reasons.begin(), reasons.end());
  EXPECT_EQ(std::unique(reasons.begin(), reasons.end()), reasons.end());
  EXPECT_EQ(std::count(reasons.begin(), reasons.end(), "(taken)"), 0);
}

// A code is letters and digits, 40 of them, and reads back to the deal it was made from, for the
// deals of 新しいゲーム and for the first and last orders of the faces.
TEST_F(DealNumberTest, EveryDealsCodeReadsBackToTheSameDeal) {
  const auto readsBack = [](const TDealFaces& Faces) {
    const std::string code = DealCode(Faces);
    EXPECT_EQ(code.size(), DealCodeLength);
    EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](char C) { return std::isalnum(static_cast<unsigned char>(C)); }))
        << code;
    EXPECT_EQ(ReadDealCode(code), std::optional<TDealFaces>(Faces)) << code;
  };
  TDealFaces sorted{};
  std::iota(sorted.begin(), sorted.end(), 0);
  readsBack(sorted);
  TDealFaces reversed = sorted;
  std::reverse(reversed.begin(), reversed.end());
  readsBack(reversed);
  RandSeed = 77;
  for (int i = 0; i < 200; ++i) {
    Form().ButtonNewClick(nullptr);
    ASSERT_TRUE(Form().Playing);
    readsBack(Form().Table.Faces());
  }
}

// Whatever one character of a code is changed to, or two neighbours exchanged, the code is
// refused, not dealt as another deal.
TEST_F(DealNumberTest, ACodeWithOneCharacterChangedIsRefused) {
  const std::string characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-";
  std::mt19937 random(5);
  for (int i = 0; i < 20; ++i) {
    TDealFaces faces{};
    std::iota(faces.begin(), faces.end(), 0);
    std::shuffle(faces.begin(), faces.end(), random);
    const std::string code = DealCode(faces);
    SCOPED_TRACE(code);
    for (std::size_t at = 0; at < code.size(); ++at) {
      for (const char c : characters) {
        if (c == code[at]) continue;
        std::string changed = code;
        changed[at] = c;
        EXPECT_FALSE(ReadDealCode(changed)) << changed;
      }
      if (at + 1 < code.size() && code[at] != code[at + 1]) {
        std::string swapped = code;
        std::swap(swapped[at], swapped[at + 1]);
        EXPECT_FALSE(ReadDealCode(swapped)) << swapped;
      }
    }
  }
  // Forty characters beyond every order of the faces.
  EXPECT_FALSE(ReadDealCode(std::string(DealCodeLength, 'z')));
}

// A deal of 新しいゲーム shows the first characters of its code; この配りの番号をコピー puts the whole
// code, or the number, on the clipboard, and typed into the box it deals the same deal again.
TEST_F(DealNumberTest, TheCodeIsShownCopiedAndDealtAgain) {
  TMenuItem* copy = static_cast<TMenuItem*>(Form().FindComponent("MenuDealCopy"));
  ASSERT_NE(copy, nullptr);
  Form().ButtonNewClick(nullptr);
  const auto dealt = TableFaces();
  copy->Click();
  const std::string code = ClipboardText();
  EXPECT_EQ(ReadDealCode(code), std::optional<TDealFaces>(Form().Table.Faces()));
  EXPECT_NE(Form().Status.Text().find(DealCodeText(code)), std::string::npos) << Form().Status.Text();
  EXPECT_NE(DealCodeText(code).find(code.substr(0, 6)), std::string::npos);

  Form().ButtonNewClick(nullptr);
  ASSERT_NE(TableFaces(), dealt);
  const std::uint32_t seed = RandSeed;
  DealByBox({code});
  EXPECT_EQ(TableFaces(), dealt);
  EXPECT_EQ(RandSeed, seed) << "a code draws nothing from the generator";
  Form().ButtonStartClick(nullptr);
  EXPECT_EQ(TableFaces(), dealt);

  DealByBox({"1234"});
  copy->Click();
  EXPECT_EQ(ClipboardText(), "1234");
}

TEST_F(DealNumberTest, TheBoxTellsWhyAndEscapeLeavesTheGameAsItWas) {
  Form().ButtonStartClick(nullptr);
  const auto before = TableFaces();
  const std::uint32_t seed = RandSeed;
  DealByBox({"abc", "0"});
  ASSERT_EQ(Reasons.size(), 3u);
  EXPECT_EQ(Reasons[0], "");
  EXPECT_EQ(Reasons[1], GameText(ReadDealNumber("abc").Refusal));
  EXPECT_EQ(Reasons[2], GameText(ReadDealNumber("0").Refusal));
  EXPECT_EQ(TableFaces(), before);
  EXPECT_EQ(RandSeed, seed);
  EXPECT_TRUE(Form().Playing);
  EXPECT_TRUE(Questions.empty());

  // A refused text and then a number: the number is dealt.
  DealByBox({"x", "77"});
  EXPECT_EQ(TableFaces(), ReferenceDeal(77));
}

TEST_F(DealNumberTest, AGameWithAMoveIsLeftOnlyAfterTheQuestion) {
  DealByBox({"5"});
  ASSERT_TRUE(Questions.empty()) << "asked on a game without a move";
  Play(LegalMoves().at(0));
  const auto before = TableFaces();
  const int column1 = Form().ColumnCount[1] + Form().ColumnCount[2];

  Answer = 1;  // いいえ
  DealByBox({"6"});
  EXPECT_EQ(Questions.size(), 1u);
  EXPECT_EQ(TableFaces(), before);
  EXPECT_EQ(Form().ColumnCount[1] + Form().ColumnCount[2], column1);

  Answer = 0;  // はい
  DealByBox({"6"});
  EXPECT_EQ(Questions.size(), 2u);
  EXPECT_EQ(TableFaces(), ReferenceDeal(6));
  // Escape asks nothing.
  Play(LegalMoves().at(0));
  DealByBox({});
  EXPECT_EQ(Questions.size(), 2u);
}

TEST_F(DealNumberTest, TheStatusLineShowsTheNumberWhileTheDealIsOnTheTable) {
  const std::string name = DealNameText(1234);
  const auto shown = [this] { return Form().Status.Text(); };
  DealByBox({"1234"});
  EXPECT_NE(shown().find(name), std::string::npos) << shown();
  EXPECT_EQ(shown().substr(shown().size() - name.size()), name);
  Play(LegalMoves().at(0));
  EXPECT_NE(shown().find(name), std::string::npos) << shown();
  // 開始 replays it, numbered still.
  Form().ButtonStartClick(nullptr);
  EXPECT_EQ(TableFaces(), ReferenceDeal(1234));
  EXPECT_NE(shown().find(name), std::string::npos) << shown();
  // A shuffled deal has no number.
  Form().ButtonNewClick(nullptr);
  ASSERT_TRUE(Form().Playing);
  EXPECT_EQ(shown().find(name), std::string::npos) << shown();
}

// The number is kept with the game: a numbered game brought back at the next start shows and says
// it again, and so does the numbered deal Start replays after a start between games.
TEST_F(DealNumberTest, TheNumberComesBackAfterARestart) {
  const std::string name = DealNameText(1234);
  const auto shown = [this] { return Form().Status.Text(); };
  DealByBox({"1234"});
  Play(LegalMoves().at(0));
  Restart();
  ASSERT_FALSE(Form().TimerStart->Enabled()) << "the game did not come back";
  EXPECT_EQ(TableFaces(), ReferenceDeal(1234));
  EXPECT_NE(shown().find(name), std::string::npos) << shown();
  EXPECT_EQ(Form().Speaker.Announcer().Last().rfind(name, 0), 0u) << Form().Speaker.Announcer().Last();

  Form().ButtonGiveUpClick(nullptr);
  Restart();
  Form().ButtonStartClick(nullptr);
  EXPECT_EQ(TableFaces(), ReferenceDeal(1234));
  EXPECT_NE(shown().find(name), std::string::npos) << shown();

  // A shuffled deal kept has none.
  Form().ButtonNewClick(nullptr);
  Play(LegalMoves().at(0));
  Restart();
  ASSERT_FALSE(Form().TimerStart->Enabled()) << "the game did not come back";
  EXPECT_EQ(shown().find(name), std::string::npos) << shown();
  EXPECT_EQ(Form().Speaker.Announcer().Last().rfind("前のゲームの続きです。", 0), 0u);
}

TEST_F(DealNumberTest, TheDaysDealIsTheFirstProvenFromTheDateUpwards) {
  const struct {
    int Year, Month, Day;
  } dates[] = {{2027, 1, 4}, {2024, 2, 29}, {1999, 12, 31}, {2030, 6, 15}, {2100, 1, 1}};
  for (const auto& d : dates) {
    SCOPED_TRACE(testing::Message() << d.Year << "-" << d.Month << "-" << d.Day);
    const std::uint32_t seed = RandSeed;
    const std::uint32_t n = DayDealNumber(d.Year, d.Month, d.Day);
    EXPECT_EQ(RandSeed, seed);
    EXPECT_EQ(DayDealNumber(d.Year, d.Month, d.Day), n);
    const std::uint32_t from = std::uint32_t(d.Year * 10'000 + d.Month * 100 + d.Day);
    ASSERT_GE(n, from);
    std::array<TSolverCard, 52> faces;
    const auto cards = ReferenceDeal(n);
    for (int k = 0; k < 52; ++k) faces[k] = {std::uint8_t(cards[k].first), std::uint8_t(cards[k].second)};
    const TSolverAnswer win = SolveWithinPositions(SolverTables::Dealt(faces), DayDealPositions);
    ASSERT_EQ(win.Verdict, TSolverVerdict::Win);
    EXPECT_EQ(SolverTables::RefereeLine(SolverTables::Dealt(faces), win.Moves), "");
  }
}

TEST_F(DealNumberTest, TodaysDealIsDealtFromTheMenu) {
  const TLocalDate today = Today();
  const std::uint32_t n = DayDealNumber(today.Year, today.Month, today.Day);
  Form().MenuDealToday->Click();
  ASSERT_TRUE(Form().Playing);
  // Unless the date turned meanwhile.
  if (Today().Day == today.Day) {
    EXPECT_EQ(TableFaces(), ReferenceDeal(n));
  }
}

}  // namespace
