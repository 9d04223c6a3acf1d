// The rules: picking up runs, where they may go, moving them, full suits falling off the table
// and the end of a game.
#include "GameBuilder.h"
#include "GameFixture.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#ifdef _WIN32
#include <QString>
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <functional>

using namespace GameBuilder;

namespace {

// Written in Shift-JIS, both texts come to 28 bytes: six returns at one byte each, six full-width
// spaces at two and five characters at two, so 6 + 12 + 10. The tests of winning and giving up
// check that figure with ShiftJisLength.
const std::string WonText = std::string("\r\r\r") + "　　　おめでとう　　　" + "\r\r\r";
const std::string GivenUpText = std::string("\r\r\r") + "　　　残念でした　　　" + "\r\r\r";

// The length of a text in the Shift-JIS code page, or -1 when it cannot be written there.
int ShiftJisLength(const std::string& Text) {
#ifdef _WIN32
  // Code page 932 is Windows' Shift-JIS.
  const std::wstring wide = QString::fromStdString(Text).toStdWString();
  char out[256];
  BOOL replaced = FALSE;
  // WC_NO_BEST_FIT_CHARS stops Windows from putting a similar character in place of one the code
  // page lacks. Such a character becomes the default one and sets replaced, so the text counts as
  // unwritable instead of passing with a changed letter.
  const int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), out, sizeof out,
                                    nullptr, &replaced);
  // The call also gives 0 when the text does not fit the 256 bytes, so a text that is too long
  // gives -1 as well.
  return n == 0 || replaced ? -1 : n;
#else
  iconv_t cd = iconv_open("SHIFT_JIS", "UTF-8");
  if (cd == iconv_t(-1)) return -1;
  std::string in = Text;
  char out[256];
  char* inp = in.data();
  char* outp = out;
  size_t inLeft = in.size(), outLeft = sizeof out;
  // iconv moves both pointers and counts both remainders down, so the length written is what has
  // gone from outLeft. A character without a Shift-JIS form or a full buffer gives size_t(-1).
  const size_t done = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  return done == size_t(-1) || inLeft != 0 ? -1 : int(sizeof out - outLeft);
#endif
}

// Runs a function at every turn of the message loop while it lives.
class TLoopProbe {
public:
  // A zero interval makes the timer fire whenever the event loop has dealt with its waiting
  // events. The function therefore runs inside MoveRun while a suit falls, which is how a test
  // sees or disturbs the middle of a fall. Whatever the function captures by reference must
  // outlive the probe, so the tests declare it after those variables.
  explicit TLoopProbe(std::function<void()> Each) {
    QObject::connect(&FTimer, &QTimer::timeout, std::move(Each));
    FTimer.start(0);
  }

private:
  QTimer FTimer;
};

// Columns and positions count from 1 in the form, but a TLayout is indexed from 0: layout[3] fills
// column 4. Slots lie at left 80 * column - 40 and top 30 * position, which gives the pixel
// figures expected below.
class RulesTest : public GameFixture {
protected:
  int LastCardNo(int C) { return CardNoAt(Form(), C, Form().ColumnCount[C]); }
  // The graphic controls of the window from back to front.
  std::vector<const TControl*> Order() {
    std::vector<const TControl*> order;
    for (const TControl* control : Form().Controls())
      if (!control->IsWindowed()) order.push_back(control);
    return order;
  }
  // Picks the run at (C, P) and moves it onto column D as a drop would.
  void Drop(int C, int P, int D) {
    // The order is that of a real drop: pick, ask, move, end the pick. A failed ASSERT leaves only
    // this helper, not the test that called it, so later checks in the test still run.
    Form().SelectRun(CardNoAt(Form(), C, P));
    ASSERT_TRUE(Form().Picked) << "no run at " << C << "," << P;
    ASSERT_TRUE(Form().CanDrop(D)) << "onto column " << D;
    Form().MoveRun(D);
    Form().ClearSelection();
  }
  void ExpectMessage(const std::string& Text) {
    // ASSERT and not EXPECT, because the lines below read Boxes[0].
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtInformation);
    EXPECT_EQ(Boxes[0].Title, Application->Title());
    EXPECT_FALSE(Boxes[0].Title.empty());
    EXPECT_EQ(Boxes[0].Text, Text);
    EXPECT_TRUE(Form().TimerStart->Enabled()) << "the shower runs again";
  }

  // Column 1 holds the 5 of clubs and the hearts from King to 2, column 2 the Ace of hearts,
  // column 3 a run of two spades; the other columns are empty.
  void LayOutAFallingSuit() {
    TLayout layout;
    // Column 1 gets 13 cards, the 5 and twelve hearts. The Ace makes it 14, with the full suit on
    // positions 2 to 14 and the 5 left over to show that the fall stops at the King.
    layout[0] = Cat({{{Clubs, 5}}, SuitRun(Hearts, 13, 2)});
    layout[1] = {{Hearts, 1}};
    layout[2] = SuitRun(Spades, 9, 8);
    LayOut(Form(), layout);
  }
  void LetTheSuitFall() {
    Form().SelectRun(CardNoAt(Form(), 2, 1));
    ASSERT_TRUE(Form().Picked);
    // MoveRun returns only when the fall is over or has been broken off, so the tests check the
    // outcome right after this helper.
    Form().MoveRun(1);
  }
  // The screen point of a card's upper part, in the window.
  QPoint On(const TCard* Card) { return QPoint(Card->Left() + 20, Card->Top() + 10); }
};

TEST_F(RulesTest, SelectRunPicksOnlyRunsToTheEndOfTheColumn) {
  // A run is one suit going down by one rank at each step, from the picked position to the end of
  // the column. Each refused case breaks one part of that.
  const struct {
    TFaces Column;
    int Position;
    bool Picked;
  } cases[] = {
      {{{Spades, 13}, {Spades, 12}, {Spades, 10}}, 1, false},  // the 10 is two ranks below the Queen
      {{{Spades, 13}, {Spades, 12}, {Spades, 10}}, 2, false},
      {{{Spades, 13}, {Spades, 12}, {Spades, 10}}, 3, true},  // the last card always
      {{{Hearts, 9}, {Spades, 8}}, 1, false},                 // another suit
      {{{Clubs, 5}, {Clubs, 6}}, 1, false},                   // rising
      {{{Hearts, 2}, {Hearts, 1}, {Hearts, 13}}, 1, false},   // no turn from Ace to King
      {{{Clubs, 4}, {Diamonds, 9}, {Diamonds, 8}, {Diamonds, 7}}, 2, true},
      {{{Clubs, 4}, {Diamonds, 9}, {Diamonds, 8}, {Diamonds, 7}}, 3, true},
      {{{Clubs, 4}, {Diamonds, 9}, {Diamonds, 8}, {Diamonds, 7}}, 1, false},
      {{{Hearts, 1}}, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.Position << " of " << testing::PrintToString(c.Column));
    TLayout layout;
    layout[0] = {{Diamonds, 12}};
    layout[2] = c.Column;
    LayOut(Form(), layout);
    // An earlier pick, so that a failed one has a PickedCard to keep.
    Form().SelectRun(0);
    Form().ClearSelection();
    // Taken after the earlier pick has ended, so the comparison below shows that a refused pick
    // leaves the state as it was.
    const TSnapshot before = Snapshot(Form());
    const int k = CardNoAt(Form(), 3, c.Position);

    Form().SelectRun(k);

    EXPECT_EQ(Form().Picked, c.Picked);
    if (!c.Picked) {
      EXPECT_TRUE(SameState(before, Snapshot(Form())));
      continue;
    }
    EXPECT_EQ(int(Form().PickedCard), k);
    const int count = Form().ColumnCount[3];
    const std::vector<const TControl*> order = Order();
    for (int p = 1; p <= count; ++p) {
      const TCard* card = CardAt(Form(), 3, p);
      EXPECT_EQ(card->Highlighted, p >= c.Position) << "position " << p;
      EXPECT_TRUE(ShowsFace(card, c.Column[p - 1], p >= c.Position)) << "position " << p;
      // The run lies in front of everything, its last card frontmost.
      if (p >= c.Position) {
        // With four cards and a pick at position 2, position 4 is the last entry of the order,
        // position 3 the one before it and position 2 the third from the end.
        EXPECT_EQ(order[order.size() - 1 - (count - p)], card) << "position " << p;
      }
    }
  }
}

TEST_F(RulesTest, CanDropOntoEmptyColumnsAndOneRankHigher) {
  TLayout layout;
  layout[1] = {{Hearts, 13}};
  layout[2] = {{Clubs, 2}};
  layout[3] = {{Diamonds, 5}, {Spades, 12}};
  layout[4] = {{Diamonds, 1}};
  layout[5] = {{Clubs, 13}};
  layout[6] = {{Hearts, 9}, {Spades, 3}};
  layout[7] = {{Spades, 13}, {Diamonds, 2}, {Hearts, 12}, {Hearts, 11}};
  LayOut(Form(), layout);
  // Only the column's last card and the run's first card count, and suits do not matter. Column 8
  // refuses the Queen from column 4 although a King lies deeper in it, and column 4, ending in a
  // Queen, refuses the run Queen-Jack although it would take the Jack alone. A King goes onto
  // empty columns, and an Ace does not go onto a King.
  const struct {
    int C, P;  // the run picked
    int D;
    bool Allowed;
  } cases[] = {
      {4, 2, 1, true},   {4, 2, 2, true},   {4, 2, 6, true},   {4, 2, 3, false}, {4, 2, 7, false},
      {4, 2, 4, false},  {4, 2, 8, false},  // a Queen: onto empty or any King, not its own column
      {5, 1, 3, true},   {5, 1, 1, true},   {5, 1, 2, false},  {5, 1, 5, false}, {5, 1, 8, false},
      {6, 1, 1, true},   {6, 1, 9, true},   {6, 1, 2, false},  {6, 1, 3, false}, {6, 1, 6, false},
      {8, 3, 2, true},   {8, 3, 6, true},   {8, 3, 10, true},  {8, 3, 4, false}, {8, 3, 8, false},
  };
  for (const auto& c : cases) {
    Form().SelectRun(CardNoAt(Form(), c.C, c.P));
    ASSERT_TRUE(Form().Picked) << c.C << "," << c.P;
    EXPECT_EQ(Form().CanDrop(c.D), c.Allowed) << "run at " << c.C << "," << c.P << " onto column " << c.D;
    Form().ClearSelection();
  }
}

TEST_F(RulesTest, MoveRunAppendsTheRunInOrder) {
  TLayout layout;
  layout[1] = {{Clubs, 2}, {Diamonds, 5}, {Spades, 11}, {Clubs, 4}, {Hearts, 9}, {Hearts, 8}, {Hearts, 7}};
  layout[6] = {{Diamonds, 13}, {Spades, 3}, {Clubs, 12}, {Clubs, 10}};
  LayOut(Form(), layout);
  // The card numbers are read before the move, since afterwards these positions of column 2 are
  // empty.
  const std::vector<int> run{CardNoAt(Form(), 2, 5), CardNoAt(Form(), 2, 6), CardNoAt(Form(), 2, 7)};
  Form().SelectRun(run[0]);
  ASSERT_TRUE(Form().Picked);
  ASSERT_TRUE(Form().CanDrop(7));
  // Taken after SelectRun, which itself brings the run to the front; only the move is under test
  // here.
  const std::vector<const TControl*> order = Order();

  Form().MoveRun(7);

  EXPECT_EQ(Form().ColumnCount[2], 4);
  EXPECT_EQ(Form().ColumnCount[7], 7);
  EXPECT_EQ(ColumnFaces(Form(), 7), (TFaces{{Diamonds, 13}, {Spades, 3}, {Clubs, 12}, {Clubs, 10},
                                            {Hearts, 9}, {Hearts, 8}, {Hearts, 7}}));
  for (int i = 0; i < 3; ++i) {
    const TCard* card = Card(run[i]);
    EXPECT_EQ(CardNoAt(Form(), 7, 5 + i), run[i]);
    EXPECT_EQ(Form().CardPlace[run[i]].Column, 7);
    EXPECT_EQ(Form().CardPlace[run[i]].Position, 5 + i);
    // Column 7 starts at 80 * 7 - 40 = 520. It held four cards, so the run takes positions 5 to 7
    // with tops 150, 180 and 210.
    EXPECT_EQ(card->Left(), 520);
    EXPECT_EQ(card->Top(), 30 * (5 + i));
    EXPECT_TRUE(card->Visible());
    EXPECT_TRUE(card->Highlighted) << "the run stays picked until the pick ends";
  }
  EXPECT_EQ(Order(), order) << "moving changes no front-to-back order";
  EXPECT_TRUE(Form().Picked);

  Form().ClearSelection();
  EXPECT_FALSE(Form().Picked);
  for (int p = 1; p <= 7; ++p) EXPECT_FALSE(CardAt(Form(), 7, p)->Highlighted);
}

TEST_F(RulesTest, SnapBackPutsTheRunOnItsSlots) {
  TLayout layout;
  layout[3] = {{Clubs, 2}, {Hearts, 9}, {Hearts, 8}, {Hearts, 7}};
  LayOut(Form(), layout);
  Form().SelectRun(CardNoAt(Form(), 4, 2));
  // Every card is put off its slot, the one before the run too, so that the test can tell which
  // cards SnapBack moves. Column 4 has its slots at 80 * 4 - 40 = 280.
  for (int p = 1; p <= 4; ++p) CardAt(Form(), 4, p)->SetBounds(500 + p, 400 - p, 72, 96);
  Form().SnapBack();
  EXPECT_EQ(CardAt(Form(), 4, 1)->Left(), 501) << "cards before the run stay where they are";
  for (int p = 2; p <= 4; ++p) {
    EXPECT_EQ(CardAt(Form(), 4, p)->Left(), 280);
    EXPECT_EQ(CardAt(Form(), 4, p)->Top(), 30 * p);
  }
}

TEST_F(RulesTest, FullSuitFallsOffCardByCard) {
  LayOutAFallingSuit();
  // Listed before the move, from the King at position 2 to the Ace that will land on position 14,
  // so entry i belongs to position 2 + i.
  const std::vector<int> falling = [&] {
    std::vector<int> cards;
    for (int p = 2; p <= 13; ++p) cards.push_back(CardNoAt(Form(), 1, p));
    cards.push_back(CardNoAt(Form(), 2, 1));
    return cards;
  }();
  struct TSample {
    int Count, Card, Top;
  };
  std::vector<TSample> samples;
  const TLoopProbe probe([&] {
    // The falling card is the last one still counted in column 1; the count drops by one when it
    // has reached the bottom, and the next card up takes over.
    if (Form().Falling) samples.push_back({Form().ColumnCount[1], LastCardNo(1), Card(LastCardNo(1))->Top()});
  });

  LetTheSuitFall();

  EXPECT_EQ(Form().ColumnCount[1], 1);
  EXPECT_EQ(Form().ColumnCount[2], 0);
  EXPECT_EQ(Form().SuitsLeft, 3);
  // Nothing here calls ClearSelection: a fall ends the pick itself, unlike a plain move.
  EXPECT_FALSE(Form().Picked);
  EXPECT_TRUE(Boxes.empty());
  EXPECT_FALSE(Form().TimerStart->Enabled());
  for (size_t i = 0; i < falling.size(); ++i) {
    const TCard* card = Card(falling[i]);
    EXPECT_FALSE(card->Visible()) << "card " << falling[i];
    EXPECT_FALSE(card->Highlighted) << "card " << falling[i];
    EXPECT_EQ(card->Top() + card->Height(), Form().ImageTable->Height()) << "card " << falling[i];
    EXPECT_EQ(card->Left(), 40);
    EXPECT_EQ(Form().CardPlace[falling[i]].Column, 1) << "a cleared card keeps its place";
    EXPECT_EQ(Form().CardPlace[falling[i]].Position, 2 + int(i));
  }
  EXPECT_TRUE(CardAt(Form(), 1, 1)->Visible());

  // The Ace first and the King last, each one pixel per turn of the message loop.
  ASSERT_FALSE(samples.empty());
  // The Ace's slot is at 30 * 14 = 420, and the card has already gone one pixel down when the
  // message loop first turns, so the first sample reads 421.
  EXPECT_EQ(samples.front().Top, 30 * 14 + 1);
  EXPECT_EQ(samples.front().Card, falling.back());
  EXPECT_EQ(samples.back().Card, falling.front());
  for (size_t i = 1; i < samples.size(); ++i) {
    const TSample& a = samples[i - 1];
    const TSample& b = samples[i];
    if (a.Card == b.Card) {
      ASSERT_EQ(b.Top, a.Top + 1) << "card " << b.Card << " at sample " << i;
    } else {
      ASSERT_EQ(b.Count, a.Count - 1) << "sample " << i;
      // A card 96 pixels high stands on the bottom of the 636 pixel table at top 540. The Ace
      // covers 120 pixels to get there, the King 480 from its slot at 60.
      EXPECT_EQ(a.Top, 540) << "card " << a.Card << " left before reaching the bottom";
      EXPECT_EQ(b.Top, 30 * b.Count + 1) << "card " << b.Card << " starts from its slot";
    }
  }
}

TEST_F(RulesTest, ColumnWithABreakKeepsItsCards) {
  // Each column ends up with at least 13 cards and takes the Ace, since a drop ignores suits, but
  // its last 13 are not King to Ace of one suit. The first has only twelve hearts in a row, the
  // second a 2 where the King belongs, the third an Ace of spades under hearts.
  const struct {
    const char* Name;
    TFaces Column;
    TFace Ace;  // dropped onto the column
  } cases[] = {
      {"King of another suit", Cat({{{Spades, 13}, {Diamonds, 5}}, SuitRun(Hearts, 12, 2)}), {Hearts, 1}},
      {"a 2 above the Queen", Cat({{{Clubs, 2}}, SuitRun(Hearts, 12, 2)}), {Hearts, 1}},
      {"an Ace of another suit last", SuitRun(Hearts, 13, 2), {Spades, 1}},
  };
  for (const auto& c : cases) {
    TLayout layout;
    layout[0] = c.Column;
    layout[1] = {c.Ace};
    LayOut(Form(), layout);
    Form().SelectRun(CardNoAt(Form(), 2, 1));
    ASSERT_TRUE(Form().CanDrop(1)) << c.Name;
    Form().MoveRun(1);
    const int count = int(c.Column.size()) + 1;
    EXPECT_EQ(Form().ColumnCount[1], count) << c.Name;
    for (int p = 1; p <= count; ++p) {
      EXPECT_TRUE(CardAt(Form(), 1, p)->Visible()) << c.Name;
      // Every card is still on its slot, so no fall has begun and been undone in part.
      EXPECT_EQ(CardAt(Form(), 1, p)->Top(), 30 * p) << c.Name;
    }
    EXPECT_EQ(Form().SuitsLeft, 4) << c.Name;
    EXPECT_TRUE(Boxes.empty()) << c.Name;
  }
}

TEST_F(RulesTest, LastMovesOfAGameWinIt) {
  TLayout layout;
  layout[2] = SuitRun(Spades, 13, 6);
  layout[3] = SuitRun(Spades, 5, 3);
  layout[4] = {{Spades, 1}};
  layout[5] = {{Spades, 2}};
  // The last argument leaves one suit to clear, so the fall of these spades ends the game.
  LayOut(Form(), layout, 1);

  // Column 3 grows from 8 cards to 11 with the 5, 4 and 3, then to 12 with the 2. Only the Ace
  // completes the suit, so no message may appear before it.
  Drop(4, 1, 3);
  Drop(6, 1, 3);
  EXPECT_EQ(Form().ColumnCount[3], 12);
  EXPECT_TRUE(Boxes.empty());
  Drop(5, 1, 3);

  EXPECT_EQ(Form().ColumnCount[3], 0);
  EXPECT_EQ(Form().SuitsLeft, 0);
  ExpectMessage(WonText);
  EXPECT_EQ(ShiftJisLength(Boxes[0].Text), 28);
}

TEST_F(RulesTest, GiveUpBeforeTheFirstGame) {
  // Giving up switches the shower's timer on, as ExpectMessage checks. It is off for both
  // snapshots, here and again before the comparison, so that they differ only if something else
  // changed.
  Form().TimerStart->SetEnabled(false);
  const TSnapshot before = Snapshot(Form());
  Form().ButtonGiveUp->Click();
  ExpectMessage(GivenUpText);
  EXPECT_EQ(ShiftJisLength(Boxes[0].Text), 28);
  EXPECT_FALSE(Form().Playing);
  Form().TimerStart->SetEnabled(false);
  EXPECT_TRUE(SameState(before, Snapshot(Form())));
}

TEST_F(RulesTest, GiveUpDuringAGameChangesNoState) {
  Form().ButtonNew->Click();
  // A run is held picked while the button is clicked, so the comparison covers a game in the
  // middle of a pick.
  Form().SelectRun(CardNoAt(Form(), 5, 5));
  ASSERT_TRUE(Form().Picked);
  const TSnapshot before = Snapshot(Form());
  Form().ButtonGiveUp->Click();
  ExpectMessage(GivenUpText);
  Form().TimerStart->SetEnabled(false);
  EXPECT_TRUE(SameState(before, Snapshot(Form())));
}

TEST_F(RulesTest, InputDuringAFallIsRefused) {
  LayOutAFallingSuit();
  TCard* eight = CardAt(Form(), 3, 2);
  TCard* nine = CardAt(Form(), 3, 1);
  // A point 10 pixels inside the mark of column 6, which is empty in this layout and would take a
  // run.
  const QPoint emptyMark(80 * 6 - 40 + 10, 40);
  bool injected = false;
  const TLoopProbe probe([&] {
    // Ten cards left means that four of the fourteen have fallen, so the fall is well under way.
    // The flag is set before the input is sent, so a further turn of the loop cannot send it
    // twice.
    if (injected || !Form().Falling || Form().ColumnCount[1] != 10) return;
    injected = true;
    const TSnapshot before = Snapshot(Form());
    // A new deal or a step of the shower would draw random numbers, so an unchanged seed shows
    // that no button got through.
    const std::uint32_t seed = RandSeed;
    QWidget* window = Form().Handle();
    QTest::mouseClick(window, Qt::LeftButton, {}, On(eight));
    QTest::mousePress(window, Qt::LeftButton, {}, On(nine));
    QTest::mouseMove(window, emptyMark);
    QTest::mouseRelease(window, Qt::LeftButton, {}, emptyMark);
    QTest::mouseClick(window, Qt::LeftButton, {}, emptyMark);
    QTest::mouseClick(window, Qt::RightButton, {}, emptyMark);
    for (TButton* button : {Form().ButtonStart, Form().ButtonNew, Form().ButtonGiveUp})
      QTest::mouseClick(button->Handle(), Qt::LeftButton);
    EXPECT_TRUE(SameState(before, Snapshot(Form())));
    EXPECT_EQ(RandSeed, seed);
    EXPECT_TRUE(Boxes.empty());
  });

  LetTheSuitFall();

  // Without this the test would pass even if the probe never found its moment and no input was
  // sent.
  EXPECT_TRUE(injected);
  EXPECT_EQ(Form().ColumnCount[1], 1);
  EXPECT_EQ(Form().ColumnCount[3], 2);
  EXPECT_EQ(Form().SuitsLeft, 3);
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(RulesTest, ClosingTheWindowEndsTheFall) {
  LayOutAFallingSuit();
  std::vector<int> tops;
  int moves = 0;
  bool closed = false;
  const TLoopProbe probe([&] {
    if (!Form().Falling) return;
    if (closed) {
      // Counts the turns of the loop that still find a fall after the close; there must be none.
      ++moves;
      return;
    }
    if (Form().ColumnCount[1] != 10) return;
    closed = true;
    // The tops are noted before the close. Position 10 is the card in mid-fall, so the check below
    // covers positions 1 to 9, which must stay where they were.
    for (int p = 1; p <= 10; ++p) tops.push_back(CardAt(Form(), 1, p)->Top());
    Form().Close();
  });

  LetTheSuitFall();

  ASSERT_TRUE(closed);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(moves, 0) << "the fall went on after the window closed";
  for (int p = 1; p <= 9; ++p) {
    EXPECT_EQ(CardAt(Form(), 1, p)->Top(), tops[p - 1]) << "position " << p;
    EXPECT_TRUE(CardAt(Form(), 1, p)->Visible()) << "position " << p;
  }
  // A fall broken off does not count as a cleared suit, and no message comes up.
  EXPECT_EQ(Form().SuitsLeft, 4);
  EXPECT_TRUE(Boxes.empty());
}

}  // namespace
