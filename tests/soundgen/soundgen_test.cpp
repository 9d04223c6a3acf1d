// The cues as soundgen synthesises them: the committed files are its output byte for byte, and
// each cue is short, soft, starts and ends in silence, and differs from every other one in its
// spectrum or its length.
#include "cues.h"
#include "synth.h"
#include "wav.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

using soundgen::Cue;

const std::filesystem::path kSounds = std::filesystem::path(NELVO_SOURCE_DIR) / "res" / "sounds";

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The samples up to the silent tail, which is all zeros.
std::size_t soundSamples(const Cue& cue) {
    return cue.pcm.size() - std::size_t(std::lround(soundgen::kSilentTail * soundgen::kSampleRate));
}

double seconds(const Cue& cue) { return double(soundSamples(cue)) / soundgen::kSampleRate; }

int peakOf(const std::vector<std::int16_t>& pcm, std::size_t first, std::size_t last) {
    int peak = 0;
    for (std::size_t i = first; i < last; ++i) peak = std::max(peak, std::abs(int(pcm[i])));
    return peak;
}

// The power at each frequency of `count` samples from `first`, padded with silence to a power
// of two; bin k is k * kSampleRate / size() * 2 Hz.
std::vector<double> powerSpectrum(const std::vector<std::int16_t>& pcm, std::size_t first, std::size_t count) {
    std::size_t n = 1;
    while (n < count) n *= 2;
    std::vector<std::complex<double>> x(n);
    for (std::size_t i = 0; i < count; ++i) x[i] = pcm[first + i];
    // An iterative radix-2 Fourier transform.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (std::size_t len = 2; len <= n; len *= 2) {
        const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const auto a = x[i + k], b = w * x[i + k + len / 2];
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
    std::vector<double> power(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k) power[k] = std::norm(x[k]);
    return power;
}

double binHz(const std::vector<double>& power, std::size_t k) {
    return double(k) * soundgen::kSampleRate / double(2 * power.size());
}

// The energy of the cue in third-octave bands from 100 Hz to 10 kHz, as a vector of length one:
// two cues whose vectors point the same way sound alike in pitch and colour.
std::vector<double> bandProfile(const Cue& cue) {
    const std::vector<double> power = powerSpectrum(cue.pcm, 0, cue.pcm.size());
    std::vector<double> bands(20, 0.0);
    for (std::size_t k = 1; k < power.size(); ++k) {
        const int band = int(std::floor(3 * std::log2(binHz(power, k) / 100)));
        if (band >= 0 && band < int(bands.size())) bands[band] += power[k];
    }
    double length = 0;
    for (double b : bands) length += b * b;
    for (double& b : bands) b /= std::sqrt(length);
    return bands;
}

// The frequency of the strongest bin in a stretch of the cue.
double dominantHz(const Cue& cue, double from, double to) {
    const auto first = std::size_t(from * soundgen::kSampleRate), last = std::size_t(to * soundgen::kSampleRate);
    const std::vector<double> power = powerSpectrum(cue.pcm, first, last - first);
    return binHz(power, std::size_t(std::max_element(power.begin(), power.end()) - power.begin()));
}

const Cue& cueNamed(const std::vector<Cue>& cues, const std::string& name) {
    return *std::find_if(cues.begin(), cues.end(), [&](const Cue& c) { return c.name == name; });
}

double similarity(const std::vector<double>& a, const std::vector<double>& b) {
    double dot = 0;
    for (std::size_t i = 0; i < a.size(); ++i) dot += a[i] * b[i];
    return dot;
}

TEST(SoundCues, CommittedFilesAreTheGeneratorsOutput) {
    std::set<std::string> expected;
    for (const Cue& cue : soundgen::allCues()) {
        expected.insert(cue.name + ".wav");
        EXPECT_TRUE(readFile(kSounds / (cue.name + ".wav")) == soundgen::wavBytes(cue.pcm, soundgen::kSampleRate))
            << cue.name << ".wav differs from what soundgen writes: run it and commit res/sounds";
    }
    std::set<std::string> committed;
    for (const auto& entry : std::filesystem::directory_iterator(kSounds)) committed.insert(entry.path().filename().string());
    EXPECT_EQ(committed, expected) << "res/sounds holds exactly the generator's files";
}

TEST(SoundCues, WaveFileHeaderDescribesSixteenBitMono) {
    const auto bytes = soundgen::wavBytes({1, -2, 3}, 44100);
    ASSERT_EQ(bytes.size(), 44u + 6u);
    const auto u32 = [&](std::size_t at) {
        return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
               std::uint32_t(bytes[at + 3]) << 24;
    };
    const auto u16 = [&](std::size_t at) { return unsigned(bytes[at]) | unsigned(bytes[at + 1]) << 8; };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), bytes.size() - 8);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(20), 1u);       // PCM
    EXPECT_EQ(u16(22), 1u);       // one channel
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 88200u);   // bytes a second
    EXPECT_EQ(u16(32), 2u);       // bytes a sample
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(u32(40), 6u);
    EXPECT_EQ(u16(44), 1u);
    EXPECT_EQ(u16(46), 0xFFFEu);  // -2, little-endian two's complement
}

TEST(SoundCues, EachIsShortSoftAndStartsAndEndsInSilence) {
    const std::size_t ms = soundgen::kSampleRate / 1000;
    for (const Cue& cue : soundgen::allCues()) {
        SCOPED_TRACE(cue.name);
        const std::size_t end = soundSamples(cue);
        // The win's file, silent tail and all, within its two seconds.
        EXPECT_LE(cue.name == "win" ? double(cue.pcm.size()) / soundgen::kSampleRate : seconds(cue),
                  cue.name == "win" ? 2.0 : 0.4);
        EXPECT_GE(seconds(cue), 0.05);
        // Between 6 and 14 dB below full scale: heard, never loud.
        const int peak = peakOf(cue.pcm, 0, end);
        EXPECT_LE(peak, 32767 / 2);
        EXPECT_GE(peak, 32767 / 5);
        // No step at either end: the sound starts and ends at silence, its first millisecond
        // rises gently, its last five have all but died away, and the tail is silent.
        EXPECT_EQ(cue.pcm.front(), 0);
        EXPECT_EQ(cue.pcm[end - 1], 0);
        EXPECT_LT(peakOf(cue.pcm, 0, ms), peak / 3);
        EXPECT_LT(peakOf(cue.pcm, end - 5 * ms, end), peak / 20);
        EXPECT_EQ(peakOf(cue.pcm, end, cue.pcm.size()), 0);
    }
}

TEST(SoundCues, EachDiffersFromEveryOtherInSpectrumOrLength) {
    const std::vector<Cue> cues = soundgen::allCues();
    std::vector<std::vector<double>> profiles;
    for (const Cue& cue : cues) profiles.push_back(bandProfile(cue));
    for (std::size_t a = 0; a < cues.size(); ++a)
        for (std::size_t b = a + 1; b < cues.size(); ++b) {
            const double longer = std::max(seconds(cues[a]), seconds(cues[b]));
            const double shorter = std::min(seconds(cues[a]), seconds(cues[b]));
            EXPECT_TRUE(similarity(profiles[a], profiles[b]) < 0.9 || longer >= 1.5 * shorter)
                << cues[a].name << " and " << cues[b].name << " sound alike: similarity "
                << similarity(profiles[a], profiles[b]) << ", " << shorter << " s and " << longer << " s";
        }
}

TEST(SoundCues, ASuitClearedIsARisingRunOfNotes) {
    // Each note's strike is the loudest part of its 60 ms; the notes climb an octave.
    const std::vector<Cue> cues = soundgen::allCues();
    const Cue& suit = cueNamed(cues, "suit-cleared");
    double previous = 0;
    for (int note = 0; note < 4; ++note) {
        const double hz = dominantHz(suit, 0.06 * note, 0.06 * note + 0.05);
        EXPECT_GT(hz, previous * 1.1) << "note " << note;
        previous = hz;
    }
    EXPECT_GT(previous, 900);
}

}  // namespace
