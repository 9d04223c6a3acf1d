// The layer's sound player alone, driven line by line from standard input, for the tests that
// hear it through a sound server of their own:
//   load PATH...   Load the sounds
//   play PATH      Play one; answers "played PATH T", T the steady clock just before the call
//   unload         Unload every sound
//   quit
// Every command is answered with a line once it has run. The game's cues are built in, under
// their resource paths (":/sounds/drop.wav").
#include "Sounds.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <unistd.h>

#include <chrono>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void Answer(const std::string& Line) {
  std::cout << Line << std::endl;
}

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Run(TSoundPlayer& Player, const std::string& Line) {
  std::istringstream In(Line);
  std::string Command;
  In >> Command;
  std::vector<std::string> Paths;
  for (std::string Path; In >> Path;) Paths.push_back(Path);
  if (Command == "load") {
    Player.Load(Paths);
    Answer("loaded");
  } else if (Command == "play" && Paths.size() == 1) {
    const double Before = SteadySeconds();
    Player.Play(Paths[0]);
    std::ostringstream Out;
    Out.precision(6);
    Out << "played " << Paths[0] << " " << std::fixed << Before;
    Answer(Out.str());
  } else if (Command == "unload") {
    Player.Unload();
    Answer("unloaded");
  } else if (Command == "quit") {
    QCoreApplication::quit();
  } else {
    Answer("unknown " + Line);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication Application(argc, argv);
  TSoundPlayer Player;
  // Standard input read as it comes, without the stream's buffer, which would hold back lines
  // that arrived together until more came.
  std::string Pending;
  QSocketNotifier Input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&Input, &QSocketNotifier::activated, [&] {
    char Buffer[4096];
    const ssize_t Count = read(STDIN_FILENO, Buffer, sizeof Buffer);
    if (Count <= 0) {
      Input.setEnabled(false);
      QCoreApplication::quit();
      return;
    }
    Pending.append(Buffer, std::size_t(Count));
    for (std::size_t End; (End = Pending.find('\n')) != std::string::npos;) {
      const std::string Line = Pending.substr(0, End);
      Pending.erase(0, End + 1);
      Run(Player, Line);
    }
  });
  Answer("ready");
  return QCoreApplication::exec();
}
