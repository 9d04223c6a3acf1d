#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// One of the game's sound cues: the name of its file under res/sounds/ without ".wav", and its
// samples as the file holds them.
struct Cue {
    std::string name;
    std::vector<std::int16_t> pcm;
};

// Every cue, synthesised afresh: the same samples on every run.
std::vector<Cue> allCues();

}  // namespace soundgen
