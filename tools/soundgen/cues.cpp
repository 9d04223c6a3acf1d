// The designs of the cues. All are soft: a few milliseconds' rise, an exponential fall and a
// closing release, peaks well below full scale, and pitches in the middle of the range where the
// ear is least tired by a sound heard over and over. Each has its own shape, so that a player
// tells them apart without looking: a rising blip (pick), a low knock (drop), a falling glide
// (put back), two low dull knocks (refusal), a rising run of notes (a suit cleared), the rustle of
// cards (deal), a longer arpeggio into a chord (win), three falling notes (given up), a high
// chime (hint).
#include "cues.h"

#include "synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

// Notes of the equal-tempered scale, by semitones from A4 (440 Hz).
double pitch(int semitonesFromA4) { return 440 * std::exp2(semitonesFromA4 / 12.0); }
const double C4 = pitch(-9), Eb4 = pitch(-6), G4 = pitch(-2), Bb3 = pitch(-11), A3 = pitch(-12),
             C5 = pitch(3), D5 = pitch(5), E5 = pitch(7), G5 = pitch(10), C6 = pitch(15),
             E6 = pitch(19), G6 = pitch(22), B6 = pitch(26);

// Timbres: a pure tone with a little warmth; a mallet on wood, whose high partial is heard only
// at the strike; a small bell; and the odd partials of a soft, dull knock.
const std::vector<Partial> kWarm = {{1, 1}, {2, 0.18, 1.5}, {3, 0.05, 2}};
const std::vector<Partial> kMallet = {{1, 1}, {3.98, 0.22, 4}, {9.9, 0.05, 8}};
const std::vector<Partial> kBell = {{1, 1}, {2, 0.35, 1.6}, {3, 0.12, 2.4}, {4.16, 0.06, 3.5}};
const std::vector<Partial> kDull = {{1, 1}, {3, 0.16, 2}, {5, 0.05, 3}};

// The peak of most cues, about 9 dB below full scale; the hint and the deal, heard beside speech
// and at every game's start, are softer still.
constexpr double kPeak = 0.35;
constexpr double kSoftPeak = 0.28;

Note note(double start, double length, double frequency, double amplitude, double decay,
          const std::vector<Partial>& timbre) {
    return {start, length, frequency, frequency, amplitude, 0.006, decay, std::min(0.04, length / 3), timbre};
}

std::vector<std::int16_t> finish(Samples samples, double peak) {
    normalise(samples, peak);
    samples.resize(samples.size() + silence(kSilentTail).size(), 0.0);
    return toPcm16(samples);
}

std::vector<std::int16_t> pick() {
    Samples s = silence(0.09);
    addNote(s, {0, 0.09, C5 * 1.25, C6 * 0.85, 1, 0.005, 0.035, 0.03, kWarm});
    return finish(s, kPeak);
}

std::vector<std::int16_t> drop() {
    Samples s = silence(0.16);
    addNote(s, note(0, 0.16, G4, 1, 0.045, kMallet));
    return finish(s, kPeak);
}

std::vector<std::int16_t> putBack() {
    Samples s = silence(0.22);
    addNote(s, {0, 0.22, D5, G4, 1, 0.008, 0.09, 0.06, kWarm});
    return finish(s, kPeak);
}

std::vector<std::int16_t> refusal() {
    Samples s = silence(0.27);
    addNote(s, note(0, 0.11, Bb3, 1, 0.04, kDull));
    addNote(s, note(0.12, 0.15, A3, 1, 0.045, kDull));
    return finish(s, kPeak);
}

std::vector<std::int16_t> suitCleared() {
    Samples s = silence(0.4);
    const double run[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) {
        const double start = 0.06 * i;
        addNote(s, note(start, 0.4 - start, run[i], 1, 0.07 + 0.02 * i, kBell));
    }
    return finish(s, kPeak);
}

std::vector<std::int16_t> deal() {
    Samples s = silence(0.36);
    for (int i = 0; i < 5; ++i)
        addNoise(s, {0.065 * i, 0.05, 2600.0 - 150.0 * i, 1.6, 1.0 - 0.12 * i, 0.008, 0.02, 0.025,
                     std::uint32_t(20240601 + i)});
    return finish(s, kSoftPeak);
}

std::vector<std::int16_t> win() {
    Samples s = silence(1.7);
    const double arpeggio[] = {C5, E5, G5, C6, E6, G6};
    for (int i = 0; i < 6; ++i) addNote(s, note(0.08 * i, 0.3, arpeggio[i], 0.8, 0.12, kBell));
    for (double f : {C5, E5, G5, C6}) addNote(s, {0.55, 1.15, f, f, 0.6, 0.012, 0.45, 0.3, kBell});
    return finish(s, kPeak);
}

std::vector<std::int16_t> givenUp() {
    Samples s = silence(0.4);
    const double fall[] = {G4, Eb4, C4};
    for (int i = 0; i < 3; ++i) {
        const double start = 0.1 * i;
        addNote(s, note(start, 0.4 - start, fall[i], 1, 0.06 + 0.03 * i, kWarm));
    }
    return finish(s, kPeak);
}

std::vector<std::int16_t> hint() {
    Samples s = silence(0.3);
    addNote(s, note(0, 0.3, E6, 1, 0.07, kBell));
    addNote(s, note(0.07, 0.23, B6, 0.7, 0.06, kBell));
    return finish(s, kSoftPeak);
}

}  // namespace

std::vector<Cue> allCues() {
    return {{"pick", pick()},           {"drop", drop()},   {"put-back", putBack()},
            {"refusal", refusal()},     {"suit-cleared", suitCleared()}, {"deal", deal()},
            {"win", win()},             {"given-up", givenUp()},         {"hint", hint()}};
}

}  // namespace soundgen
