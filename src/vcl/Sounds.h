// Short sounds kept in the program's resources (16-bit PCM WAV files), played at once on the
// desktop's sound output: through Qt Multimedia's audio output, in a module of the program's own
// that only the first Load or Play loads, or on Windows, whose Qt may come without Qt Multimedia,
// through the system's own call for short sounds.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TSoundOutput;

// Nothing is loaded, and the sound system is not touched, until the first Load or Play. Whatever
// fails there (no sound module, no sound device, no sound server, a path that holds no sound)
// leaves that sound silent: nothing is shown, nothing is thrown, and the program goes on at once.
// Load and Play are virtual so that a stand-in can take the sound system's place.
class TSoundPlayer {
public:
  TSoundPlayer();
  virtual ~TSoundPlayer();
  TSoundPlayer(const TSoundPlayer&) = delete;
  TSoundPlayer& operator=(const TSoundPlayer&) = delete;

  // Makes the sounds at these paths (resource paths such as ":/sounds/drop.wav", or files) ready
  // to play with the least delay: the module loaded, the sounds read and the sound device found,
  // all of which takes a few milliseconds, so it is done off the start-up path.
  virtual void Load(const std::vector<std::string>& Paths);
  // Plays the sound, loading it first if it is not loaded. Other sounds playing go on beside it.
  virtual void Play(const std::string& Path);
  // Stops every sound and forgets them all, letting the sound system's streams go.
  void Unload();

private:
  // The sound system, made at the first call; none where it cannot be used.
  TSoundOutput* Output();

  std::unique_ptr<TSoundOutput> FOutput;
  bool FOutputAsked = false;
};
