// soundgen: synthesises the game's sound cues.
//
//   soundgen [output-folder]      (default: res/sounds)
//
// Writes one WAV file for each cue into the folder. The output depends only on this program, so
// running it again gives the same bytes.

#include "cues.h"
#include "synth.h"
#include "wav.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [output-folder]\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path out = argc == 2 ? argv[1] : "res/sounds";
        std::filesystem::create_directories(out);
        for (const soundgen::Cue& cue : soundgen::allCues()) {
            const auto bytes = soundgen::wavBytes(cue.pcm, soundgen::kSampleRate);
            const std::filesystem::path path = out / (cue.name + ".wav");
            std::ofstream file(path, std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!file) throw std::runtime_error("cannot write " + path.string());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
