#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;

// Mono samples at kSampleRate, full scale at +-1.
using Samples = std::vector<double>;

// One overtone of a note: its frequency as a multiple of the fundamental, its level beside the
// fundamental's, and how much faster than the fundamental it dies away (bright at the strike,
// mellow after).
struct Partial {
    double ratio;
    double weight;
    double decayScale = 1;
};

// A note whose pitch may glide, evenly in pitch, from `frequency` to `endFrequency`. Its envelope
// rises over `attack` along half a cosine, dies away exponentially with the time constant
// `decay`, and closes over the last `release` along half a cosine, so it starts and ends at
// silence with no step that would click.
struct Note {
    double start;       // seconds into the cue
    double length;      // seconds, release included
    double frequency;   // Hz
    double endFrequency;
    double amplitude;
    double attack;
    double decay;
    double release;
    std::vector<Partial> partials;
};

// A burst of white noise through a band-pass filter, shaped by the same envelope as a note: the
// soft rustle of a card laid on the table.
struct Noise {
    double start;
    double length;
    double centre;     // Hz
    double q;          // the filter's sharpness: centre over bandwidth
    double amplitude;
    double attack;
    double decay;
    double release;
    std::uint32_t seed;
};

// Seconds of silence, to add notes into.
Samples silence(double seconds);

// Adds the note into the samples, which must be long enough to hold it.
void addNote(Samples& out, const Note& note);
void addNoise(Samples& out, const Noise& noise);

// Scales the samples so that their largest magnitude is `peak`.
void normalise(Samples& samples, double peak);

// 16-bit signed samples, rounded to the nearest step.
std::vector<std::int16_t> toPcm16(const Samples& samples);

}  // namespace soundgen
