// 効果音: the cue each event plays, none while the choice is off, the cues loaded only once it is
// on, a moment after; the choice in the table's menu, kept in the settings.
#include "KeepFixture.h"
#include "SettingsU.h"
#include "SoundCuesU.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Notes what it is asked to load and play, and plays nothing.
class TPlayerLog : public TSoundPlayer {
public:
  explicit TPlayerLog(std::vector<std::string>& Log) : FLog(Log) {}
  void Load(const std::vector<std::string>& Paths) override { FLog.push_back("load " + std::to_string(Paths.size())); }
  void Play(const std::string& Path) override { FLog.push_back(Path); }

private:
  std::vector<std::string>& FLog;
};

class SoundCuesTest : public testing::Test {
protected:
  SoundCuesTest() : Item(std::make_unique<TMenuItem>(nullptr)), MenuSound(Item.get()) {}

  std::vector<std::string> Log;
  std::unique_ptr<TMenuItem> Item;
  TMenuItem* MenuSound;
  TSoundCues Cues{MenuSound, std::make_unique<TPlayerLog>(Log)};
};

const TMove AMove{1, 5, 2, 1, 0};

TEST_F(SoundCuesTest, EachEventPlaysItsCueAndNoneWhileOff) {
  const struct {
    const char* Event;
    std::function<void(TGameListener&)> Tell;
    std::vector<std::string> Played;
  } cases[] = {
      {"deal", [](TGameListener& L) { L.Dealt(); }, {":/sounds/deal.wav"}},
      {"pick by mouse", [](TGameListener& L) { L.RunPicked(3, false); }, {":/sounds/pick.wav"}},
      {"pick by keys", [](TGameListener& L) { L.RunPicked(3, true); }, {":/sounds/pick.wav"}},
      {"drop", [](TGameListener& L) { L.RunMoved(AMove); }, {":/sounds/drop.wav"}},
      {"put back", [](TGameListener& L) { L.RunPutBack(3, false); }, {":/sounds/put-back.wav"}},
      {"refusal", [](TGameListener& L) { L.MoveRefused({TRefusalReason::rrNotARun, 3}); }, {":/sounds/refusal.wav"}},
      // The release that is refused puts the run back: one cue, the refusal's.
      {"drop refused",
       [](TGameListener& L) {
         L.MoveRefused({TRefusalReason::rrCannotDrop, 0, 4});
         L.RunPutBack(3, false);
       },
       {":/sounds/refusal.wav"}},
      // Refused with keys, the run stays held until Escape puts it back.
      {"refused with keys, then put back",
       [](TGameListener& L) {
         L.MoveRefused({TRefusalReason::rrCannotDrop, 0, 4});
         L.RunPutBack(3, true);
       },
       {":/sounds/refusal.wav", ":/sounds/put-back.wav"}},
      {"refused, then another pick let go over its own column",
       [](TGameListener& L) {
         L.MoveRefused({TRefusalReason::rrCannotDrop, 0, 4});
         L.RunPutBack(3, false);
         L.RunPicked(3, false);
         L.RunPutBack(3, false);
       },
       {":/sounds/refusal.wav", ":/sounds/pick.wav", ":/sounds/put-back.wav"}},
      {"suit cleared", [](TGameListener& L) { L.SuitFalling(2); }, {":/sounds/suit-cleared.wav"}},
      {"won", [](TGameListener& L) { L.GameEnded(true); }, {":/sounds/win.wav"}},
      {"given up", [](TGameListener& L) { L.GameEnded(false); }, {":/sounds/given-up.wav"}},
      {"hint", [](TGameListener& L) { L.HintShown(AMove); }, {":/sounds/hint.wav"}},
      {"undo, a cursor, a column asked", [](TGameListener& L) {
         L.MoveUndone(AMove);
         L.CursorMoved();
         L.ColumnAsked(2);
       }, {}},
  };
  for (const auto& c : cases) {
    MenuSound->SetChecked(false);
    Log.clear();
    c.Tell(Cues);
    EXPECT_EQ(Log, std::vector<std::string>{}) << c.Event << ", off";
    MenuSound->SetChecked(true);
    c.Tell(Cues);
    EXPECT_EQ(Log, c.Played) << c.Event;
  }
}

TEST_F(SoundCuesTest, TheCuesAreLoadedOnlyOnceOnAndAMomentAfter) {
  const auto WaitForTheLoad = [] { QTest::qWait(TSoundCues::LoadDelayMs + 200); };
  Cues.ColumnsChanged();
  WaitForTheLoad();
  EXPECT_EQ(Log, std::vector<std::string>{}) << "off: nothing loaded";

  MenuSound->SetChecked(true);
  Cues.ColumnsChanged();
  Cues.Restored();
  QApplication::processEvents();
  EXPECT_EQ(Log, std::vector<std::string>{}) << "not while the window starts";
  WaitForTheLoad();
  EXPECT_EQ(Log, std::vector<std::string>{"load 9"});

  // Silenced, the cues are let go, and loaded again when the choice is on once more.
  Cues.Silence();
  Cues.ColumnsChanged();
  WaitForTheLoad();
  EXPECT_EQ(Log, (std::vector<std::string>{"load 9", "load 9"}));

  // Turned off before the load came round, nothing is loaded.
  Cues.Silence();
  Cues.Prepare();
  MenuSound->SetChecked(false);
  WaitForTheLoad();
  EXPECT_EQ(Log.size(), 2u);
}

class SoundChoiceTest : public KeepFixture {};

TEST_F(SoundChoiceTest, TheMenusChoiceIsOffAtFirstKeptAtOnceAndBackAtTheNextStart) {
  EXPECT_FALSE(Form().MenuSound->Checked());
  Form().MenuSoundClick(Form().MenuSound);
  EXPECT_TRUE(Form().MenuSound->Checked());
  TSettings kept;
  ASSERT_TRUE(ReadSettings(Contents(FolderFile("settings.txt")), kept));
  EXPECT_TRUE(kept.Sound) << "kept at once";
  Restart();
  EXPECT_TRUE(Form().MenuSound->Checked());
  Form().MenuSoundClick(Form().MenuSound);
  Restart();
  EXPECT_FALSE(Form().MenuSound->Checked());
}

}  // namespace
