// Writes every synthesised sound of the game as a WAV file, so a person can listen to
// them, and prints their names, lengths and how long making them took.
//
//   synth_sounds [output-folder]     (default: synth_sounds)
//
// "sfx/bite" goes to <output-folder>/sfx/bite.wav.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "art/SoundBank.h"
#include "art/WavWriter.h"

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "synth_sounds";
    sj::SoundBank bank;
    const auto start = std::chrono::steady_clock::now();
    bank.generateAll();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    int failures = 0;
    double totalSeconds = 0.0;
    std::printf("%-20s %8s %4s %5s %6s\n", "name", "seconds", "ch", "loop", "peak");
    for (const std::string& name : sj::SoundBank::names()) {
        const sj::SynthSound* sound = bank.find(name);
        const std::filesystem::path file = out / (name + ".wav");
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::string error;
        if (!sj::WavWriter::write(*sound, file, &error)) {
            std::fprintf(stderr, "synth_sounds: %s\n", error.c_str());
            ++failures;
        }
        totalSeconds += sound->lengthSeconds();
        std::printf("%-20s %8.3f %4d %5s %6.2f\n", name.c_str(), sound->lengthSeconds(),
                    sound->channels, sound->loop ? "yes" : "no", sound->peakLevel);
    }
    std::printf("%zu sounds, %.1f s of audio, made in %.1f ms, written to %s\n",
                sj::SoundBank::names().size(), totalSeconds, ms, out.string().c_str());
    return failures == 0 ? 0 : 1;
}
