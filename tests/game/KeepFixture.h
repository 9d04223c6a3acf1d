// Runs of the program one after another in one data folder: the window closed as the player
// closes it, a new window created and shown as the program does, where the kept game comes back,
// and the shower's first tick when no game is on. Also the checks that a table is one a game can show.
#pragma once

#include "GameBuilder.h"
#include "GameFixture.h"

#include "DataFiles.h"

#include <QFile>

#include <random>
#include <string>
#include <vector>

class KeepFixture : public GameFixture {
protected:
  // The window closes (without ending the test program, as the close button would) and the
  // program starts again with the generator elsewhere, so that only what was kept can put it
  // back.
  void Restart() {
    CloseWindow();
    StartAgain();
  }
  void CloseWindow() {
    Form().FormClose(FormNelvo);
    delete FormNelvo;
    FormNelvo = nullptr;
    delete FormTrump;
    FormTrump = nullptr;
  }
  void StartAgain() {
    RandSeed = 0xDEADBEEF;
    Application->CreateForm(FormNelvo);
    Application->CreateForm(FormTrump);
    FormNelvo->Show();
    if (Form().TimerStart->Enabled()) Tick();
  }

  std::string FolderFile(const std::string& Name) { return TDataFile::Folder() + "/" + Name; }
  static bool Exists(const std::string& Path) { return QFile::exists(QString::fromStdString(Path)); }
  static std::string Contents(const std::string& Path) {
    QFile file(QString::fromStdString(Path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(none)");
  }
  void Put(const std::string& Name, const std::string& Text) { TDataFile(Name).Write(Text); }

  // The position of the first card of the run that ends column C; 0 for an empty column.
  int RunStart(int C) {
    int p = Form().ColumnCount[C];
    while (p > 1 && Card(Form().Columns[C][p - 1])->Suit == Card(Form().Columns[C][p])->Suit &&
           Card(Form().Columns[C][p - 1])->Rank == Card(Form().Columns[C][p])->Rank + 1)
      --p;
    return p;
  }

  // The moves a player could make now, each run from its first card or from any card within it.
  std::vector<TSolverMove> LegalMoves() {
    std::vector<TSolverMove> moves;
    for (int from = 1; from <= 10; ++from) {
      const int start = RunStart(from);
      if (start == 0) continue;
      for (int p = start; p <= Form().ColumnCount[from]; ++p)
        for (int to = 1; to <= 10; ++to) {
          if (to == from) continue;
          const int n = Form().ColumnCount[to];
          if (n == 0 || Card(Form().Columns[to][n])->Rank == Card(Form().Columns[from][p])->Rank + 1)
            moves.push_back({from, p, to});
        }
    }
    return moves;
  }

  // A move as the mouse makes it: picked up, dropped, let go.
  void Play(const TSolverMove& M) {
    Form().SelectRun(Form().Columns[M.From][M.Position]);
    ASSERT_TRUE(Form().Picked);
    Form().History.Play(M.To);
    Form().ClearSelection();
  }

  // Every card once, on the table in a column or hidden with its whole suit fallen; the cards
  // of a column each in front of the one above it; the suits left as many as are on the table.
  testing::AssertionResult LegalTable() {
    TFormNelvo& f = Form();
    std::vector<int> seen(52, 0);
    std::vector<int> depth(52, -1);
    int i = 0;
    for (const TControl* control : f.Controls())
      if (const auto* card = dynamic_cast<const TCard*>(control)) depth[card->Tag()] = i++;
    int onTable = 0;
    for (int c = 1; c <= 10; ++c)
      for (int p = 1; p <= f.ColumnCount[c]; ++p) {
        const int k = f.Columns[c][p];
        if (seen[k]++) return testing::AssertionFailure() << "card " << k << " twice";
        if (!Card(k)->Visible()) return testing::AssertionFailure() << "card " << k << " hidden in a column";
        if (p > 1 && depth[k] < depth[f.Columns[c][p - 1]])
          return testing::AssertionFailure() << "card " << k << " behind the card above it";
        ++onTable;
      }
    std::vector<int> fallenOfSuit(4, 0);
    for (int k = 0; k <= 51; ++k)
      if (!seen[k]) {
        if (Card(k)->Visible()) return testing::AssertionFailure() << "card " << k << " shown off the table";
        ++fallenOfSuit[Card(k)->Suit];
      }
    for (int s = 0; s < 4; ++s)
      if (fallenOfSuit[s] != 0 && fallenOfSuit[s] != 13)
        return testing::AssertionFailure() << "part of suit " << s << " gone";
    if (onTable != 13 * f.SuitsLeft) return testing::AssertionFailure() << "suits left do not match";
    return testing::AssertionSuccess();
  }
};
