// A fresh main window and sheet form for each test, created as the program creates them, with
// every message box taken by the test instead of the player (a question answered with its first
// button, yes), and a data folder of its own, empty unless the test fills it first
// (FillDataFolder).
#pragma once

#include "Dialogs.h"
#include "Forms.h"
#include "GameTextsU.h"
#include "HelpU.h"
#include "HelpWindow.h"
#include "NelvoU.h"
#include "System.h"
#include "TrumpU.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

struct TShownBox {
  TMsgDlgType Type;
  std::string Title;
  std::string Text;
};

class GameFixture : public testing::Test {
protected:
  void SetUp() override {
    FDataHome = std::make_unique<QTemporaryDir>();
    qputenv("NELVO_DATA_HOME", FDataHome->path().toLocal8Bit());
    FillDataFolder();
    RandSeed = 0;
    FPreviousHook = SetMessageBoxHook([this](TMsgDlgType Type, const std::string& Title,
                                             const std::string& Text) {
      Boxes.push_back({Type, Title, Text});
    });
    FPreviousButtonsHook = SetButtonsBoxHook([](const std::string&, const std::vector<std::string>&) { return 0; });
    Application->CreateForm(FormNelvo);
    Application->CreateForm(FormTrump);
    FormNelvo->Show();
  }

  void TearDown() override {
    delete FormNelvo;
    FormNelvo = nullptr;
    delete FormTrump;
    FormTrump = nullptr;
    SetMessageBoxHook(FPreviousHook);
    SetButtonsBoxHook(FPreviousButtonsHook);
    SetRandomFunc(nullptr);
  }

  // Runs before the window is created.
  virtual void FillDataFolder() {}
  // Boxes that the window queued to show once the start-up is over.
  void TakeBoxesLater() { Application->ProcessMessages(); }

  TFormNelvo& Form() { return *FormNelvo; }
  // One tick of the idle card shower, as the timer would run it.
  void Tick() { FormNelvo->TimerStartTimer(FormNelvo->TimerStart); }
  TCard* Card(int K) { return Form().Trump->Cards[K]; }

  std::vector<TShownBox> Boxes;

private:
  std::unique_ptr<QTemporaryDir> FDataHome;
  TMessageBoxHook FPreviousHook;
  TButtonsBoxHook FPreviousButtonsHook;
};
