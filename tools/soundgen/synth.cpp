/*
 * Mixes a cue's sounds into one buffer of doubles and turns it into 16-bit samples. The buffer is
 * made at its full length by silence, since addNote and addNoise add to it but never lengthen it.
 * Sums may pass full scale until normalise, which therefore comes before toPcm16.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace soundgen {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

struct Envelope {
    double length, attack, decay, release;

    // The level at time t into the sound, with the decay's time constant divided by `faster`.
    double at(double t, double faster) const {
        // Only the decay is hastened, so a note's partials all rise and close together.
        double level = std::exp(-t * faster / decay);
        if (t < attack) level *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
        const double closing = t - (length - release);
        if (closing > 0) level *= 0.5 + 0.5 * std::cos(std::numbers::pi * std::min(closing / release, 1.0));
        return level;
    }
};

// The span of samples a sound starting at `start` for `length` seconds covers.
struct Span {
    std::size_t first, count;
};

Span spanOf(const Samples& out, double start, double length) {
    const auto first = static_cast<std::size_t>(std::lround(start * kSampleRate));
    const auto count = static_cast<std::size_t>(std::lround(length * kSampleRate));
    // Start and length are rounded apart, so together they can come to one sample more than their
    // rounded sum.
    if (first + count > out.size()) throw std::logic_error("a sound runs past the end of its cue");
    return {first, count};
}

// Xorshift32: the same noise on every machine, from its seed.
class NoiseSource {
public:
    // Zero would stay zero through each shift and xor, so it is replaced.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 1) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 4294967295, so the result lies between just above -1 and 1.
        return state_ / 2147483647.5 - 1;
    }

private:
    std::uint32_t state_;
};

// A second-order band-pass filter with a peak gain of one at its centre.
class BandPass {
public:
    BandPass(double centre, double q) {
        const double w = kTwoPi * centre / kSampleRate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0_ = alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double next(double x) {
        const double y = b0_ * (x - x2_) - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace

Samples silence(double seconds) { return Samples(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0); }

void addNote(Samples& out, const Note& note) {
    const Span span = spanOf(out, note.start, note.length);
    const Envelope envelope{note.length, note.attack, note.decay, note.release};
    // Zero for a steady note; D5 to G4, seven semitones down, gives about -0.40.
    const double glide = std::log(note.endFrequency / note.frequency);
    double phase = 0;
    for (std::size_t i = 0; i < span.count; ++i) {
        const double t = double(i) / kSampleRate;
        double sample = 0;
        for (const Partial& p : note.partials)
            sample += p.weight * envelope.at(t, p.decayScale) * std::sin(p.ratio * phase);
        out[span.first + i] += note.amplitude * sample;
        // Summing the phase step by step keeps the wave unbroken as the frequency moves, and the
        // partials, taken as multiples of it, glide along.
        phase += kTwoPi * note.frequency * std::exp(glide * t / note.length) / kSampleRate;
    }
}

void addNoise(Samples& out, const Noise& noise) {
    const Span span = spanOf(out, noise.start, noise.length);
    const Envelope envelope{noise.length, noise.attack, noise.decay, noise.release};
    NoiseSource source(noise.seed);
    BandPass filter(noise.centre, noise.q);
    for (std::size_t i = 0; i < span.count; ++i) {
        const double t = double(i) / kSampleRate;
        // The envelope comes after the filter, so the filter's ringing is faded too.
        out[span.first + i] += noise.amplitude * envelope.at(t, 1) * filter.next(source.next());
    }
}

void normalise(Samples& samples, double peak) {
    double largest = 0;
    for (double s : samples) largest = std::max(largest, std::abs(s));
    if (largest == 0) throw std::logic_error("a silent cue");
    // Only the ratios between a cue's amplitudes survive: a largest of 2 and a peak of 0.35 scale
    // it by 0.175.
    for (double& s : samples) s *= peak / largest;
}

std::vector<std::int16_t> toPcm16(const Samples& samples) {
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    // Clamping first keeps the cast in range; 0.35 becomes 11468, and -1 becomes -32767.
    for (double s : samples)
        pcm.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767)));
    return pcm;
}

}  // namespace soundgen
