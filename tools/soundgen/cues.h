#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// One of the game's sound cues: the name of its file under res/sounds/ without ".wav", and its
// samples as the file holds them: the sound, then kSilentTail of silence.
struct Cue {
    std::string name;
    std::vector<std::int16_t> pcm;
};

// Qt's audio output on PulseAudio closes its stream as soon as it has handed it the last
// sample, and what the server still holds then, up to about 0.12 s here, is never heard: the
// silence after each sound is what is lost, so the sound is heard whole.
constexpr double kSilentTail = 0.25;

// Every cue, synthesised afresh: the same samples on every run.
std::vector<Cue> allCues();

}  // namespace soundgen
