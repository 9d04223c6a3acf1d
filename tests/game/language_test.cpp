// The program in another language: the translation chosen from the player's languages, and in
// English every text of the window, its boxes and its screen reader, the card names with their
// words in English order.
#include "Accessibility.h"
#include "Languages.h"
#include "PlayFixture.h"

#include "Menus.h"
#include "StatisticsU.h"

#include <QApplication>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace GameBuilder;
using namespace PlayFixtureParts;

namespace {

// The window made anew in each language of a table: the language the texts are in, the caption,
// the buttons and the menu, and the font they are drawn in.
class LanguageChoice : public GameFixture {
protected:
  // The chosen language outlasts the form, so it is set back for the tests that expect the
  // Japanese texts.
  void TearDown() override {
    ChooseLanguage({"ja"});
    GameFixture::TearDown();
  }
};

TEST_F(LanguageChoice, TheFirstLanguageWithTextsWinsAndJapaneseCAndPosixKeepTheSource) {
  const std::string ja = "トランプソリテア　ネルヴォ　", en = "Playing-Card Solitaire Nelvo";
  const struct {
    // In the player's order of preference, as locale names with either an underscore or a hyphen.
    std::vector<std::string> Languages;
    // The language expected to win; "ja" also stands for the source texts, used when no language
    // of the list has texts.
    const char* Language;
    std::string Caption;
    std::vector<std::string> Buttons;
    std::string Statistics;
  } cases[] = {
      {{"ja_JP"}, "ja", ja, {"終了", "開始", "新しいゲーム", "ギブアップ"}, "成績"},
      {{"C"}, "ja", ja, {"終了", "開始", "新しいゲーム", "ギブアップ"}, "成績"},
      {{"POSIX"}, "ja", ja, {"終了", "開始", "新しいゲーム", "ギブアップ"}, "成績"},
      {{"en_US"}, "en", en, {"Close", "Start", "New game", "Give up"}, "Statistics"},
      {{"en-GB", "ja"}, "en", en, {"Close", "Start", "New game", "Give up"}, "Statistics"},
      {{"ja_JP", "en_US"}, "ja", ja, {"終了", "開始", "新しいゲーム", "ギブアップ"}, "成績"},
      // A language without a translation gives way to the next, or to the source texts.
      {{"de_DE", "en_US"}, "en", en, {"Close", "Start", "New game", "Give up"}, "Statistics"},
      {{"de_DE"}, "ja", ja, {"終了", "開始", "新しいゲーム", "ギブアップ"}, "成績"},
  };
  for (const auto& c : cases) {
    const std::string languages = testing::PrintToString(c.Languages);
    // The form takes its texts when it is made, so a new one is needed after each choice. Pointers
    // to the old form's parts are dead from here on.
    delete FormNelvo;
    ChooseLanguage(c.Languages);
    Application->CreateForm(FormNelvo);
    // For {"de_DE", "en_US"} German is passed over and English wins, while {"ja_JP", "en_US"}
    // stops at Japanese although English has texts too.
    EXPECT_EQ(TextLanguage(), c.Language) << languages;
    EXPECT_EQ(Form().Caption(), c.Caption) << languages;
    // The extra parentheses keep the macro from taking the commas in the braces as ends of its
    // arguments.
    EXPECT_EQ((std::vector<std::string>{Form().ButtonClose->Caption(), Form().ButtonStart->Caption(),
                                        Form().ButtonNew->Caption(), Form().ButtonGiveUp->Caption()}),
              c.Buttons)
        << languages;
    EXPECT_EQ(Form().MenuStatistics->Caption(), c.Statistics) << languages;
    // The Japanese texts keep the form's Japanese face; a translation takes the desktop's.
    const QString family = Form().Handle()->font().family();
    // This needs a desktop font whose family differs from the form's Japanese face; if they were
    // the same, the Japanese cases would fail.
    EXPECT_EQ(family == QApplication::font().family(), std::string(c.Language) == "en") << languages;
  }
}

// Listen is a plain function and reaches the running test's list through this pointer. Null means
// that nobody is listening.
std::vector<std::string>* Said = nullptr;

// Keeps the text of each notification as it is shown and passes over all other notices, such as
// those about cards or columns.
void Listen(const TAccessibleItem& Item, TAccessibleNotice Notice) {
  if (Said && Notice == TAccessibleNotice::anShown && Item.Role() == TAccessibleRole::arNotification)
    Said->push_back(Item.Name());
}

// A game in English, with what the notifications say and the boxes with buttons taken.
class InEnglish : public PlayFixture {
protected:
  void SetUp() override {
    ChooseLanguage({"en_US"});
    PlayFixture::SetUp();
    // What is said is taken at given moments; the verdict's words come whenever its search ends.
    Form().MenuVerdict->SetChecked(false);
    AwaitWindowSpoken();
    FPreviousWatcher = SetAccessibleWatcher(Listen);
    Said = &FSaid;
    FPreviousButtons = SetButtonsBoxHook([this](const std::string& Text, const std::vector<std::string>& Captions) {
      ButtonBoxes.push_back({Text, Captions});
      return Answer;
    });
  }
  void TearDown() override {
    SetButtonsBoxHook(FPreviousButtons);
    Said = nullptr;
    SetAccessibleWatcher(FPreviousWatcher);
    PlayFixture::TearDown();
    ChooseLanguage({"ja"});
  }
  // What the notifications said since the last call.
  std::vector<std::string> Take() {
    QApplication::processEvents();
    return std::exchange(FSaid, {});
  }

  struct TButtonBox {
    std::string Text;
    std::vector<std::string> Captions;
  };
  std::vector<TButtonBox> ButtonBoxes;
  // The button every box is answered with, counted from 0: with "OK" and "Reset", 1 means Reset.
  int Answer = 0;

private:
  std::vector<std::string> FSaid;
  TAccessibleWatcher FPreviousWatcher;
  TButtonsBoxHook FPreviousButtons;
};

// The same words in the form, told apart by a note, translate apart: 標準 is the standard deck
// and the normal speed of the animations. The new button is named too.
TEST_F(InEnglish, CaptionsOfTheSameWordsTranslateAsTheirNotesSay) {
  const struct {
    const char* Name;
    const char* Caption;
  } items[] = {{"MenuDeckStandard", "Standard"}, {"MenuGlideNormal", "Normal"}, {"MenuGlideFast", "Fast"}};
  for (const auto& item : items)
    EXPECT_EQ(static_cast<TMenuItem*>(Form().FindComponent(item.Name))->Caption(), item.Caption) << item.Name;
  EXPECT_EQ(static_cast<TButton*>(Form().FindComponent("ButtonMenu"))->Caption(), "Menu");
}

TEST_F(InEnglish, TheTableItsColumnsAndCardsAreNamedInEnglish) {
  LayOut(Form(), Mixed);
  EXPECT_EQ(Form().Speaker.TableItem().Name(), "Table");
  const TAccessibleItem& column = Form().Speaker.ColumnItem(7);
  EXPECT_EQ(column.Name(), "Column 7");
  EXPECT_EQ(column.Description(), "3 cards");
  EXPECT_EQ(Form().Speaker.ColumnItem(3).Description(), "1 card");
  EXPECT_EQ(Form().Speaker.ColumnItem(4).Description(), "Empty");
  EXPECT_EQ(Card(Form().Columns[7][2])->Accessible.Name(), "5 of Spades");
  EXPECT_EQ(Card(Form().Columns[7][2])->Accessible.Description(), "Column 7, card 2 from the top");
  const struct {
    int Suit, Rank;
    const char* Name;
  } faces[] = {{Hearts, 12, "Queen of Hearts"}, {Clubs, 10, "10 of Clubs"},  {Spades, 1, "Ace of Spades"},
               {Diamonds, 11, "Jack of Diamonds"}, {Clubs, 13, "King of Clubs"}, {Diamonds, 2, "2 of Diamonds"}};
  for (const auto& f : faces) {
    SetFace(Form(), 0, {f.Suit, f.Rank});
    EXPECT_EQ(Card(0)->Accessible.Name(), f.Name);
  }
}

TEST_F(InEnglish, PicksDropsRefusalsAndHintsAreSaidInEnglish) {
  LayOut(Form(), Mixed);
  TabToTable();
  Take();
  const struct {
    std::vector<Qt::Key> Keys;
    std::vector<std::string> Said;
  } steps[] = {
      {{Qt::Key_4, Qt::Key_Return}, {"Column 4 is empty"}},
      {{Qt::Key_1, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return},
       {"Cannot pick up the 9 of Hearts: the cards below it are not in sequence"}},
      {{Qt::Key_2, Qt::Key_Return}, {"Picked up 3 of Diamonds"}},
      {{Qt::Key_Return}, {"Column 2 is where the run came from"}},
      {{Qt::Key_3, Qt::Key_Return}, {"Cannot go on the King of Spades. The 3 of Diamonds can only go on any 4 or an empty column"}},
      {{Qt::Key_4, Qt::Key_Return}, {"Moved 3 of Diamonds to column 4"}},
      {{Qt::Key_3, Qt::Key_Return}, {"Picked up King of Spades"}},
      {{Qt::Key_1, Qt::Key_Return}, {"Cannot go on the 7 of Clubs. A King can only go on an empty column"}},
      {{Qt::Key_Escape}, {"Put back King of Spades. The cursor is on column 1, 7 of Clubs"}},
      {{Qt::Key_1, Qt::Key_Up, Qt::Key_Return}, {"Picked up 8 of Clubs, a run of 2 cards"}},
      {{Qt::Key_Escape}, {"Put back 8 of Clubs, a run of 2 cards. The cursor is on column 1, 8 of Clubs"}},
  };
  for (const auto& step : steps) {
    for (Qt::Key k : step.Keys) Key(k);
    EXPECT_EQ(Take(), step.Said) << step.Said.front();
  }
  Undo();
  EXPECT_EQ(Take(), std::vector<std::string>{"Moved back 3 of Diamonds to column 2"});
  Form().Hint.Show({7, 2, 3});
  EXPECT_EQ(Take(), std::vector<std::string>{"5 of Spades, a run of 2 cards to column 3"});
  Form().Hint.Stop();
  Form().Hint.Show({5, 1, 1});
  EXPECT_EQ(Take(), std::vector<std::string>{"5 of Hearts to column 1"});
  Form().Hint.Stop();
}

TEST_F(InEnglish, TheWinIsSaidAndShownInEnglish) {
  LayOut(Form(), {Cat({{{Clubs, 5}}, SuitRun(Hearts, 13, 2)}), TFaces{{Hearts, 1}}}, 1);
  Take();
  Drag(OnSlot(2, 1), OnSlot(1, 14));
  // The box tells a screen reader its words itself.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Picked up Ace of Hearts", "Moved Ace of Hearts to column 1",
                                               "Hearts cleared"}));
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "\r\r\r      Congratulations!      \r\r\r");
}

TEST_F(InEnglish, TheStatisticsAndTheirQuestionAreInEnglish) {
  Answer = 1;
  Form().MenuStatistics->Click();
  ASSERT_EQ(ButtonBoxes.size(), 2u);
  EXPECT_EQ(ButtonBoxes[0].Text, "\rGames played: 0\rGames won: 0\rWon without help: 0\rWon with help: 0\rShare won: 0%\r"
                                 "Current run of wins: 0\rLongest run of wins: 0\rFastest win: -\rFewest moves: -\r\r"
                                 "Today's deal: not won yet\rDays won in a row: 0\r\rLast games\r");
  EXPECT_EQ(ButtonBoxes[0].Captions, (std::vector<std::string>{"OK", "Reset", "Play this deal"}));
  EXPECT_EQ(ButtonBoxes[1].Text, "\r  Reset the statistics?  \r");
  EXPECT_EQ(ButtonBoxes[1].Captions, (std::vector<std::string>{"&Yes", "&No"}));
}

// Minutes and seconds each in their own plural form, and nothing after the last of them.
TEST_F(InEnglish, TheFastestWinIsSpokenInMinutesAndSecondsWithTheirPlurals) {
  const struct {
    long long TimeMs;
    const char* Said;
  } cases[] = {
      {1000, "fastest win 1 second,"},           {45000, "fastest win 45 seconds,"},
      {60000, "fastest win 1 minute,"},          {61000, "fastest win 1 minute 1 second,"},
      {159000, "fastest win 2 minutes 39 seconds,"}, {120000, "fastest win 2 minutes,"},
  };
  for (const auto& c : cases) {
    TStatistics s;
    s.AddWin(c.TimeMs, 30);
    EXPECT_NE(StatisticsSpoken(s).find(c.Said), std::string::npos) << StatisticsSpoken(s);
  }
}

}  // namespace

// The status line, whatever the window's width, shows the figures whole: on one line at the
// design width, on more lines and in a smaller font where it must, and at the least width without
// their names. A long refusal shows whole from a window of 660 up; narrower, by its first sentence
// or, where that does not fit in letters of 9 px, in a word, and cut short nowhere.
TEST_F(InEnglish, TheStatusLineShowsItsTextWholeAtEveryWindowWidth) {
  // At 660 the figures take two lines in the label's font; the face Wine stands in for the
  // Windows one is wider, and there they take a pixel less.
#ifdef _WIN32
  const std::optional<bool> twoLinesInItsFont;
#else
  const std::optional<bool> twoLinesInItsFont = true;
#endif
  const struct {
    int Width, Height;
    bool OneLine, RefusalWhole;
    std::optional<bool> InItsFont;
  } sizes[] = {{872, 677, true, true, true}, {660, 500, false, true, twoLinesInItsFont}, {495, 359, false, false, false}};
  const TLabel& status = *Form().LabelStatus;
  for (const auto& s : sizes) {
    SCOPED_TRACE(testing::Message() << "window " << s.Width << " x " << s.Height);
    Window()->resize(s.Width, s.Height);
    QApplication::processEvents();
    ASSERT_EQ(Window()->size(), QSize(s.Width, s.Height));
    LayOut(Form(), Mixed);
    // After the figures, the code of the deal Start dealt.
    ASSERT_EQ(status.Caption().rfind("Moves 0   Time 0:00   Suits cleared 0/4   Code ", 0), 0u) << status.Caption();
    if (s.Width > 495) {
      EXPECT_TRUE(ShownWhole(status));
    } else {
      EXPECT_FALSE(status.CaptionLayout().Elided);
      EXPECT_EQ(status.CaptionLayout().Lines, (std::vector<std::string>{"0   0:00", "0/4"}));
    }
    EXPECT_GE(status.CaptionLayout().FontHeight, TLabel::MinimumFontHeight);
    EXPECT_EQ(status.CaptionLayout().Lines.size() == 1, s.OneLine);
    if (s.InItsFont) {
      EXPECT_EQ(status.CaptionLayout().FontHeight == 12, *s.InItsFont);
    }
    Form().ImageTable->SetFocus();
    for (const Qt::Key k : {Qt::Key_2, Qt::Key_Return, Qt::Key_3, Qt::Key_Return}) Key(k);
    ASSERT_EQ(status.Caption(), "Cannot go on the King of Spades. The 3 of Diamonds can only go on any 4 or an empty column");
    if (s.RefusalWhole) {
      EXPECT_TRUE(ShownWhole(status));
    } else {
      EXPECT_FALSE(ShownWhole(status));
      EXPECT_FALSE(status.CaptionLayout().Elided);
      EXPECT_GE(status.CaptionLayout().FontHeight, TLabel::MinimumFontHeight);
      EXPECT_EQ(status.CaptionLayout().Lines.back().find("can only go"), std::string::npos);
    }
  }
}
