// The window's settings between runs: its size, maximised or full screen, 勝てる配りだけ, 効果音,
// the deck, 勝てるか表示, the table and デスクトップに合わせる, in settings.txt; F11 and the menu switch full
// screen, Escape leaves it; the menu's deck, table and look show at once.
#include "CardDeckU.h"
#include "KeepFixture.h"
#include "SettingsU.h"
#include "TrumpU.h"
#include "WidgetLook.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {

// The second and third settings differ from each other in every field, so no starting value of
// read could match both: a field that is not written, or not read, shows in one of them.
TEST(SettingsText, WrittenAndReadBackAlikeAndRefusedWhenNotWrittenSo) {
  for (const TSettings& s : {TSettings{}, TSettings{1000, 700, true, false, true, false, {true, false}, false, TTableColours::Grey, 3, true},
                             TSettings{436, 359, false, true, false, true, {false, true}, true, TTableColours::Navy, 2, false}}) {
    // Filled with other values beforehand, so that equality has to come from the text and not from
    // what read already held.
    TSettings read{1, 1, true, true, true, true, {true, true}, false, TTableColours::Green, 1};
    ASSERT_TRUE(ReadSettings(WriteSettings(s), read));
    EXPECT_EQ(read, s);
  }
  const std::string good = WriteSettings({1000, 700, true, false, true, false, {}});
  // One spoilt text for each way to be refused: nothing at all, a last character cut off, a line
  // that its heading's number requires left out, a value past its range (sound 2, table 4,
  // animation 4), a size of 0, 100001 or -5, a heading of 8 over the lines that 7 has, and a line
  // after the end. A line that came with a later number is compulsory from that number on: without
  // the table line, 4 would read but 5 does not.
  const std::string refused[] = {
      "",
      good.substr(0, good.size() - 1),
      "Nelvo settings 3\nsize 1000 700\nmaximised 1\nfullscreen 0\nwinnable 1\nsound 1\nend\n",
      "Nelvo settings 2\nsize 1000 700\nmaximised 1\nfullscreen 0\nwinnable 1\nend\n",
      "Nelvo settings 2\nsize 1000 700\nmaximised 1\nfullscreen 0\nwinnable 1\nsound 2\nend\n",
      "Nelvo settings 3\nsize 1000 700\nmaximised 1\nfullscreen 0\nwinnable 1\nsound 0\nfourcolours 2\nlargeindex 0\nend\n",
      "Nelvo settings 4\nsize 1000 700\nmaximised 1\nfullscreen 0\nwinnable 1\nsound 0\nfourcolours 0\nlargeindex 0\nverdict 2\nend\n",
      "Nelvo settings 5\nsize 1000 700\nmaximised 1\nfullscreen 0\nwinnable 1\nsound 0\nfourcolours 0\nlargeindex 0\nverdict 1\nend\n",
      "Nelvo settings 5\nsize 1000 700\nmaximised 1\nfullscreen 0\nwinnable 1\nsound 0\nfourcolours 0\nlargeindex 0\nverdict 1\ntable 4\nend\n",
      "Nelvo settings 6\nsize 1000 700\nmaximised 1\nfullscreen 0\nwinnable 1\nsound 0\nfourcolours 0\nlargeindex 0\nverdict 1\ntable 0\nend\n",
      "Nelvo settings 6\nsize 1000 700\nmaximised 1\nfullscreen 0\nwinnable 1\nsound 0\nfourcolours 0\nlargeindex 0\nverdict 1\ntable 0\nanimation 4\nend\n",
      "Nelvo settings 7\nsize 1000 700\nmaximised 1\nfullscreen 0\nwinnable 1\nsound 0\nfourcolours 0\nlargeindex 0\nverdict 1\ntable 0\nanimation 0\nend\n",
      "Nelvo settings 7\nsize 1000 700\nmaximised 1\nfullscreen 0\nwinnable 1\nsound 0\nfourcolours 0\nlargeindex 0\nverdict 1\ntable 0\nanimation 0\ndesktoplook 2\nend\n",
      "Nelvo settings 8\nsize 1000 700\nmaximised 1\nfullscreen 0\nwinnable 1\nsound 0\nfourcolours 0\nlargeindex 0\nverdict 1\ntable 0\nanimation 0\ndesktoplook 0\nend\n",
      "Nelvo settings 1\nsize 1000 0\nmaximised 1\nfullscreen 0\nwinnable 1\nend\n",
      "Nelvo settings 1\nsize 1000 100001\nmaximised 1\nfullscreen 0\nwinnable 1\nend\n",
      "Nelvo settings 1\nsize -5 700\nmaximised 1\nfullscreen 0\nwinnable 1\nend\n",
      "Nelvo settings 1\nsize 1000 700\nmaximised 2\nfullscreen 0\nwinnable 1\nend\n",
      "Nelvo settings 1\nsize 1000 700\nmaximised 1\nfullscreen 0\nend\n",
      good + "size 1 1\n",
  };
  for (const std::string& text : refused) {
    // A refused text must leave the target as it was. With "maximised 2" the size 1000 700 has
    // already gone by when the fault is met, yet s must still hold 5 and 6, so nothing may be
    // stored before the whole text is accepted.
    TSettings s{5, 6, false, false, false, false, {}};
    EXPECT_FALSE(ReadSettings(text, s)) << text;
    EXPECT_EQ(s, (TSettings{5, 6, false, false, false, false, {}}));
  }
  // Settings written before the sound's line read with the sound off and the original deck, and
  // those written before the deck's with the original deck; all earlier ones with the verdict shown
  // and the desktop's speed of animations, in the classic look.
  TSettings older{1, 1, false, false, false, true, {true, true}, false, TTableColours::Green, 2, true};
  // The target starts with the opposite of what is expected, with sound on, both deck flags set,
  // the verdict hidden, a green table and the desktop look on, so a line the old text lacks has to
  // set its default rather than leave the field alone.
  ASSERT_TRUE(ReadSettings("Nelvo settings 1\nsize 1000 700\nmaximised 1\nfullscreen 0\nwinnable 1\nend\n", older));
  EXPECT_EQ(older, (TSettings{1000, 700, true, false, true, false, {}}));
  // Filled again, since the last read left the defaults in it; the sound is off here because this
  // text has to turn it on.
  older = {1, 1, false, false, false, false, {true, true}, false, TTableColours::Green, 2};
  ASSERT_TRUE(ReadSettings("Nelvo settings 2\nsize 1000 700\nmaximised 1\nfullscreen 0\nwinnable 1\nsound 1\nend\n", older));
  EXPECT_EQ(older, (TSettings{1000, 700, true, false, true, true, {}}));
  older = {1, 1, false, false, false, false, {}, false, TTableColours::Green, 2};
  ASSERT_TRUE(ReadSettings(
      "Nelvo settings 3\nsize 1000 700\nmaximised 1\nfullscreen 0\nwinnable 1\nsound 1\nfourcolours 1\nlargeindex 0\nend\n",
      older));
  // Only the deck flag that was written is set; the verdict, the table and the animation speed
  // come from the defaults.
  EXPECT_EQ(older, (TSettings{1000, 700, true, false, true, true, {true, false}, true, TTableColours::Teal, 0}));
}

// Drives the running form and reads settings.txt back with ReadSettings. Restart closes and starts
// in one go; a test that has to change something between two runs calls CloseWindow, makes the
// change, then StartAgain. The close writes the file too, so a file put there earlier would be
// overwritten.
class SettingsTest : public KeepFixture {
protected:
  QWidget* Window() { return Form().Handle(); }
  // A key, and what the window system answers to it, as the event loop would have it.
  void Key(Qt::Key K, QWidget* To = nullptr) {
    // Without To the key goes to the window itself; a test that has put the focus on a button
    // passes that button's widget.
    QTest::keyClick(To ? To : Window(), K);
    QApplication::processEvents();
  }
  // Clicks the item without opening the menu, then lets the pending events run, so a change of
  // window state has arrived before the test looks at it.
  void Choose(TMenuItem* Item) {
    Item->Click();
    QApplication::processEvents();
  }
  std::string SettingsPath() { return FolderFile("settings.txt"); }
};

TEST_F(SettingsTest, TheSizeAndWinnableOnlyComeBackAtTheNextStart) {
  EXPECT_EQ(Window()->size(), QSize(872, 677)) << "as designed, with nothing kept";
  // Starting alone writes nothing; the file first appears at a close or at a changed setting.
  EXPECT_FALSE(Exists(SettingsPath()));
  Restart();
  TSettings kept;
  ASSERT_TRUE(ReadSettings(Contents(SettingsPath()), kept)) << "kept at the close";
  EXPECT_EQ(kept, TSettings{}) << "the design size kept as none";
  EXPECT_EQ(Window()->size(), QSize(872, 677));
  Form().MenuWinnableOnlyClick(Form().MenuWinnableOnly);
  ASSERT_TRUE(ReadSettings(Contents(SettingsPath()), kept)) << "kept at once";
  EXPECT_TRUE(kept.WinnableOnly);
  EXPECT_TRUE(Form().MenuVerdict->Checked()) << "on at first";
  Form().MenuVerdictClick(Form().MenuVerdict);
  EXPECT_FALSE(Form().MenuVerdict->Checked());
  ASSERT_TRUE(ReadSettings(Contents(SettingsPath()), kept));
  EXPECT_FALSE(kept.ShowVerdict);
  // A size other than the designed one, so it is kept as itself and not as none.
  Window()->resize(700, 500);
  QApplication::processEvents();
  Restart();
  EXPECT_EQ(Window()->size(), QSize(700, 500));
  EXPECT_TRUE(Form().MenuWinnableOnly->Checked());
  EXPECT_FALSE(Form().MenuVerdict->Checked());
  // In the zoom that follows, the button bar's 41 pixels are taken off both heights: 677 leaves
  // 636 for the table as designed, and 500 leaves 459.
  EXPECT_FALSE(Form().Maximized() || Form().FullScreen());
  // The table shows at the size's zoom.
  EXPECT_DOUBLE_EQ(Form().Zoom().Scale(), TZoom::Fit({0, 0, 872, 636}, {0, 0, 700, 459}, DisplayRatio()).Scale());
}

// 4色 and 大きな数字 combine and 標準 clears both; each shows on the cards at once, is checked in the
// menu as it opens, is kept at once and comes back at the next start.
TEST_F(SettingsTest, TheMenusDeckShowsAtOnceAndComesBackAtTheNextStart) {
  // Halfway across and down a card of 72 by 96, read from the sheet that the cards are drawn from.
  const auto sheetPixel = [] { return FormTrump->ImageTrump->Canvas().Pixels(36, 48); };  // the Ace of clubs' pip
  ASSERT_EQ(sheetPixel(), clBlack);
  // The deck's items share one handler, which tells them apart by the item passed to it.
  const auto choose = [this](const char* Item) {
    Form().MenuDeckClick(Form().FindComponent(Item));
    QApplication::processEvents();
  };
  // The check marks are brought up to date as the menu opens, so the opening handler has to run
  // before they are read. One digit per item: "011" is not standard, four colours, large index.
  const auto checks = [this] {
    Form().PopupMenuTablePopup(Form().PopupMenuTable);
    std::string marks;
    for (const char* item : {"MenuDeckStandard", "MenuDeckFourColours", "MenuDeckLargeIndex"})
      marks += static_cast<TMenuItem*>(Form().FindComponent(item))->Checked() ? '1' : '0';
    return marks;
  };
  EXPECT_EQ(checks(), "100");
  // Choosing four colours or the large index turns that one over and leaves the other: four
  // colours gives 010, the large index then 011, four colours again 001. The last step leaves a
  // deck other than the original, so that the restart has something to bring back.
  const struct {
    const char* item;
    TCardDeck deck;
    const char* marks;
  } steps[] = {{"MenuDeckFourColours", {true, false}, "010"},
               {"MenuDeckLargeIndex", {true, true}, "011"},
               {"MenuDeckFourColours", {false, true}, "001"},
               {"MenuDeckStandard", {}, "100"},
               {"MenuDeckFourColours", {true, false}, "010"}};
  for (const auto& step : steps) {
    choose(step.item);
    EXPECT_EQ(ShownDeck(), step.deck) << step.item;
    EXPECT_EQ(checks(), step.marks) << step.item;
    // Clubs lose their black with four colours only; the large index by itself leaves the pip
    // black.
    EXPECT_EQ(sheetPixel() == clBlack, !step.deck.FourColours) << step.item;
    TSettings kept;
    ASSERT_TRUE(ReadSettings(Contents(SettingsPath()), kept)) << "kept at once";
    EXPECT_EQ(kept.Deck, step.deck) << step.item;
  }
  // Closed, and started again as a new run starts, with the original deck.
  CloseWindow();
  // The shown deck outlives the window. Unless it is put back here, the deck left from the last
  // step would pass for one read from the file.
  ShowDeck({});
  StartAgain();
  EXPECT_EQ(ShownDeck(), (TCardDeck{true, false}));
  EXPECT_EQ(checks(), "010");
  // Put back, as the deck would otherwise stay changed after this test.
  ShowDeck({});
}

TEST_F(SettingsTest, TheMenusTableShowsAtOnceAndComesBackAtTheNextStart) {
  // As with the deck, the marks are right only after the menu's opening handler has run.
  const auto checks = [this] {
    Form().PopupMenuTablePopup(Form().PopupMenuTable);
    std::string marks;
    for (const char* item : {"MenuTableTeal", "MenuTableGreen", "MenuTableNavy", "MenuTableGrey"})
      marks += static_cast<TMenuItem*>(Form().FindComponent(item))->Checked() ? '1' : '0';
    return marks;
  };
  EXPECT_EQ(checks(), "1000");
  // Navy comes first because teal is already chosen at the start, and green last because it is not
  // the default, so finding it after the restart shows that the file was read.
  const struct {
    const char* item;
    TTableColours table;
    const char* marks;
  } steps[] = {{"MenuTableNavy", TTableColours::Navy, "0010"},
               {"MenuTableTeal", TTableColours::Teal, "1000"},
               {"MenuTableGreen", TTableColours::Green, "0100"}};
  for (const auto& step : steps) {
    // This handler serves the table's colours and the desktop look alike, going by the item it is
    // given.
    Form().MenuLookClick(Form().FindComponent(step.item));
    QApplication::processEvents();
    EXPECT_EQ(checks(), step.marks) << step.item;
    EXPECT_EQ(Form().ImageTable->Canvas().Pixels(300, 400), LookOf(step.table).Table) << "painted at once";
    TSettings kept;
    ASSERT_TRUE(ReadSettings(Contents(SettingsPath()), kept)) << "kept at once";
    EXPECT_EQ(kept.Table, step.table) << step.item;
  }
  // Closed, and started again as a new run starts: the kept table, on the shower's table too.
  CloseWindow();
  // Green must come from the file here, as a start with nothing kept shows teal.
  StartAgain();
  EXPECT_EQ(checks(), "0100");
  EXPECT_EQ(Form().ImageTable->Canvas().Pixels(300, 400), LookOf(TTableColours::Green).Table);
  Form().MenuLookClick(Form().FindComponent("MenuTableTeal"));
}

// A dark desktop of the test's own: a KDE colour scheme beside the still animations of the tests'.
class DarkDesktop {
public:
  // The old value is saved before the body replaces it. FHome is declared first, so its folder
  // exists by the time the body writes into it.
  DarkDesktop() : FOld(qgetenv("XDG_CONFIG_HOME")) {
    QFile file(FHome.filePath("kdeglobals"));
    // An ASSERT cannot be used in a constructor, as it returns from the function, so a failure to
    // open is only recorded.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // Once XDG_CONFIG_HOME points here this file stands in for the tests' own kdeglobals, so the
    // line that stops animations has to be repeated. The file is flushed and closed as the
    // constructor returns, before any look is chosen.
    file.write("[KDE]\nAnimationDurationFactor=0\n"
               "[Colors:Window]\nBackgroundNormal=32,35,38\nForegroundNormal=230,230,230\n"
               "[Colors:Button]\nBackgroundNormal=49,54,59\nForegroundNormal=240,240,240\n");
    qputenv("XDG_CONFIG_HOME", FHome.path().toUtf8());
  }
  // The body runs before the members are destroyed, so the variable stops naming the temporary
  // folder before that folder is removed.
  ~DarkDesktop() { qputenv("XDG_CONFIG_HOME", FOld); }

private:
  QTemporaryDir FHome;
  QByteArray FOld;
};

TEST_F(SettingsTest, TheMenusDesktopLookDarkensTheBarAtOnceLeavesTheTableAndComesBackAtTheNextStart) {
  DarkDesktop desktop;
  const auto checked = [this] {
    Form().PopupMenuTablePopup(Form().PopupMenuTable);
    return static_cast<TMenuItem*>(Form().FindComponent("MenuDesktopLook"))->Checked();
  };
  // The share of the bar's pixels that are dark.
  const auto darkBar = [this] {
    QApplication::processEvents();
    // Painted afresh into an image, so what is measured is the bar as it looks now, with its
    // buttons. Lightness runs from 0 to 255: the scheme's button background 49,54,59 has 54 and
    // its window background 35, both under 90, while its light text is far above. The limits of
    // 0.1 and 0.8 leave room for text and edges.
    const QImage bar = Form().PanelMain->Handle()->grab().toImage();
    int dark = 0;
    for (int y = 0; y < bar.height(); ++y)
      for (int x = 0; x < bar.width(); ++x) dark += bar.pixelColor(x, y).lightness() < 90;
    // Without the cast the division would be between whole numbers and give 0 for any bar not
    // wholly dark.
    return double(dark) / (bar.width() * bar.height());
  };
  const auto keptOn = [this] {
    TSettings kept;
    // EXPECT rather than ASSERT, because a lambda that returns a value cannot hold an ASSERT.
    EXPECT_TRUE(ReadSettings(Contents(SettingsPath()), kept));
    return kept.DesktopLook;
  };
  const TColor teal = LookOf(TTableColours::Teal).Table;
  EXPECT_FALSE(checked()) << "off at first";
  EXPECT_LT(darkBar(), 0.1) << "the classic bar on a dark desktop";
  Form().MenuLookClick(Form().FindComponent("MenuDesktopLook"));
  EXPECT_TRUE(checked());
  EXPECT_GT(darkBar(), 0.8) << "the desktop's dark bar, at once";
  EXPECT_EQ(Form().ImageTable->Canvas().Pixels(300, 400), teal) << "the table keeps its look";
  EXPECT_TRUE(keptOn()) << "kept at once";
  // Closed, and started again as a new run starts, in the desktop's look.
  CloseWindow();
  // The look is turned off by hand between the runs, so that the dark bar after the start can come
  // only from the kept setting.
  SetDesktopLook(false);
  StartAgain();
  EXPECT_TRUE(checked());
  EXPECT_GT(darkBar(), 0.8);
  // Turned off while the dark scheme is still in place, so the light bar that follows is the
  // classic look's doing and not a change of desktop.
  Form().MenuLookClick(Form().FindComponent("MenuDesktopLook"));
  EXPECT_FALSE(checked());
  EXPECT_LT(darkBar(), 0.1) << "the classic bar again";
  EXPECT_FALSE(keptOn());
}

TEST_F(SettingsTest, MaximisedAndFullScreenComeBackWithTheSizeToRestoreTo) {
  CloseWindow();
  // Written after the close, which keeps settings of its own. Both states are set at once, with
  // 700 by 500 as the size beneath them.
  Put("settings.txt", WriteSettings({700, 500, true, true, false, false, {}}));
  StartAgain();
  EXPECT_TRUE(Form().Maximized());
  EXPECT_TRUE(Form().FullScreen());
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  // F11 leaves full screen for the maximised window, whose restored size is the kept one.
  Key(Qt::Key_F11);
  EXPECT_FALSE(Form().FullScreen());
  EXPECT_TRUE(Form().Maximized());
  EXPECT_EQ(Form().RestoredClientSize(), (TPoint{700, 500}));
  // Full screen was left before this close, so the next start must be maximised alone: the state
  // at the close is what counts, not the one in the file put there earlier.
  Restart();
  EXPECT_TRUE(Form().Maximized());
  EXPECT_FALSE(Form().FullScreen());
}

TEST_F(SettingsTest, AKeptSizeLargerThanTheScreenIsMadeToFitIt) {
  CloseWindow();
  // Far larger than a screen but below the 100001 that ReadSettings refuses, so it is the window
  // that has to cut the size down.
  Put("settings.txt", WriteSettings({20000, 15000, false, false, false, false, {}}));
  StartAgain();
  const QSize room = Window()->screen()->availableGeometry().size();
  EXPECT_LE(Window()->width(), room.width());
  EXPECT_LE(Window()->height(), room.height());
}

// These run again on screens smaller than the window.
class FitOnScreen : public SettingsTest {};

// A suite name of its own lets these tests be picked out by a filter for the runs on small
// screens.
TEST_F(FitOnScreen, TheWindowOpensNoLargerThanTheWorkAreaWithItsButtonsOnItAndTheDesignSizeKeptAsNone) {
  const QSize least(495, 359);
  for (const char* run : {"first start", "the next start"}) {
    SCOPED_TRACE(run);
    const QRect area = Window()->screen()->availableGeometry();
    // The order matters: first cut to the work area, then raised to the least size. A work area of
    // 1920x1080 gives 872x677, one of 800x600 gives 800x600, and one of 400x300 gives 495x359,
    // larger than the area; so the frame is checked below only where the size fits.
    const QSize expected = QSize(872, 677).boundedTo(area.size()).expandedTo(least);
    ASSERT_EQ(Window()->size(), expected) << "on a work area of " << area.width() << "x" << area.height();
    if (expected.width() <= area.width() && expected.height() <= area.height()) {
      EXPECT_TRUE(area.contains(Window()->frameGeometry()));
    }
    for (const TButton* b : {Form().ButtonStart, Form().ButtonNew, Form().ButtonGiveUp,
                             static_cast<TButton*>(Form().FindComponent("ButtonMenu")), Form().ButtonClose}) {
      const QWidget* w = b->Handle();
      // A button's position is relative to its parent, so it is mapped to the window before being
      // compared with the window's rectangle.
      EXPECT_TRUE(Window()->rect().contains(QRect(w->mapTo(Window(), QPoint()), w->size()))) << b->Name();
    }
    // The table at the zoom of the room above the button bar.
    EXPECT_DOUBLE_EQ(Form().Zoom().Scale(),
                     TZoom::Fit({0, 0, 872, 636}, {0, 0, expected.width(), expected.height() - 41}, DisplayRatio()).Scale());
    // Goes round twice because a fitted size must not be kept as if the player had chosen it: kept
    // as none, the next start fits the designed size again and arrives at the same result.
    Restart();
    TSettings kept{1, 1, false, false, false, false, {}};
    ASSERT_TRUE(ReadSettings(Contents(SettingsPath()), kept));
    EXPECT_EQ(kept, TSettings{}) << "the design size, fitted to the screen, kept as none";
  }
}

TEST_F(SettingsTest, AFileThatCannotBeUsedIsSetAsideAndTheWindowOpensAsDesigned) {
  // Starts like a good file and goes wrong at the third line, so the size 1000 700 is readable but
  // must not be used.
  const std::string garbled = "Nelvo settings 1\nsize 1000 700\nmaximised yes\n";
  CloseWindow();
  Put("settings.txt", garbled);
  StartAgain();
  TakeBoxesLater();
  EXPECT_EQ(Window()->size(), QSize(872, 677));
  // The bad file is moved, not copied: its name is free again, and its contents stay unchanged
  // under the new name.
  EXPECT_FALSE(Exists(SettingsPath()));
  EXPECT_EQ(Contents(SettingsPath() + ".unreadable-1"), garbled);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].Text.find("settings.txt.unreadable-1"), std::string::npos) << Boxes[0].Text;
}

TEST_F(SettingsTest, F11AndTheMenuSwitchFullScreenAndEscapeLeavesItUnlessARunIsPickedUp) {
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  Key(Qt::Key_F11);
  EXPECT_TRUE(Form().FullScreen());
  Key(Qt::Key_F11);
  EXPECT_FALSE(Form().FullScreen());
  Choose(Form().MenuFullScreen);
  EXPECT_TRUE(Form().FullScreen());
  Form().PopupMenuTablePopup(Form().PopupMenuTable);
  EXPECT_TRUE(Form().MenuFullScreen->Checked());
  // A run picked up with keys: Escape puts it back and the window stays full screen.
  Form().ButtonStart->Click();
  // The table needs the focus for its keys: 1 puts the cursor on column 1 and Return picks up the
  // run there.
  Form().ImageTable->SetFocus();
  Key(Qt::Key_1);
  Key(Qt::Key_Return);
  ASSERT_TRUE(Form().Picked);
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Form().Picked);
  EXPECT_TRUE(Form().FullScreen());
  // Nothing is held any more, so the same key now leaves full screen.
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Form().FullScreen());
  // With the focus on a button, Escape puts a run picked up with keys back first, and keeps a
  // run held by the mouse; then it leaves full screen.
  Choose(Form().MenuFullScreen);
  // The cursor is still on column 1, so Return alone picks the run up again.
  Key(Qt::Key_Return);
  ASSERT_TRUE(Form().Picked);
  Form().ButtonClose->SetFocus();
  Key(Qt::Key_Escape, Form().ButtonClose->Handle());
  EXPECT_FALSE(Form().Picked);
  EXPECT_TRUE(Form().FullScreen());
  // Columns count from 1, so the entry at the column's count is its last card. The card's place is
  // in the design's coordinates and has to go through the zoom, which full screen has changed,
  // before it can be pressed on the widget.
  const TRect card = Form().Trump->Cards[Form().Columns[1][Form().ColumnCount[1]]]->BoundsRect();
  const TPoint at = Form().Zoom().PointToWidget({card.Left + 10, card.Top + 10});
  QTest::mousePress(Window(), Qt::LeftButton, {}, {at.X, at.Y});
  ASSERT_TRUE(Form().Picked);
  // While the mouse holds the run, Escape does neither thing: the run stays picked up and the
  // window stays full screen.
  Key(Qt::Key_Escape, Form().ButtonClose->Handle());
  EXPECT_TRUE(Form().Picked);
  EXPECT_TRUE(Form().FullScreen());
  // Let go where it was pressed, which ends the hold, so that the next Escape is free to leave
  // full screen.
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, {at.X, at.Y});
  Key(Qt::Key_Escape, Form().ButtonClose->Handle());
  EXPECT_FALSE(Form().FullScreen());
}

}  // namespace
