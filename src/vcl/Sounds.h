// Short sounds kept in the program's resources (16-bit PCM WAV files), played at once on the
// desktop's sound output: through Qt Multimedia's audio output, or on Windows, whose Qt may come
// without Qt Multimedia, through the system's own call for short sounds.
#pragma once

#include <memory>
#include <string>
#include <vector>

// Nothing is loaded, and the sound system is not touched, until the first Load or Play. Whatever
// fails there (no sound device, no sound server, a path that holds no sound) leaves that sound
// silent: nothing is shown, nothing is thrown, and the program goes on at once.
class TSoundPlayer {
public:
  TSoundPlayer();
  ~TSoundPlayer();
  TSoundPlayer(const TSoundPlayer&) = delete;
  TSoundPlayer& operator=(const TSoundPlayer&) = delete;

  // Makes the sounds at these paths (resource paths such as ":/sounds/drop.wav", or files) ready
  // to play with the least delay; returns without waiting for them.
  void Load(const std::vector<std::string>& Paths);
  // Plays the sound, loading it first if it is not loaded. Other sounds playing go on beside it.
  void Play(const std::string& Path);
  // Stops every sound and forgets them all, letting the sound system's streams go.
  void Unload();

private:
  class TOutput;  // the sound system behind the player
  std::unique_ptr<TOutput> FOutput;
};
