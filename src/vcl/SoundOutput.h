// The sound system behind TSoundPlayer where it lives in a module of its own (Qt Multimedia's
// audio output), loaded only when the first sound is asked for, so that a program whose sounds
// stay off never maps Qt Multimedia and what it links.
#pragma once

#include <string>

class TSoundOutput {
public:
  virtual ~TSoundOutput() = default;
  // Reads the sound at the path, if it is not read yet; a path that holds no sound stays silent.
  virtual void Load(const std::string& Path) = 0;
  // Also asks for the sound device, once: a player loaded with its sounds plays the first at once.
  virtual void Prepare() = 0;
  virtual void Play(const std::string& Path) = 0;
};

// The module's one entry: a new output, or none when the sound system cannot be used.
extern "C" TSoundOutput* NelvoNewSoundOutput();
using TNewSoundOutput = TSoundOutput* (*)();
constexpr const char* NewSoundOutputName = "NelvoNewSoundOutput";
