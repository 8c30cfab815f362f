#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "art/SoundBank.h"

namespace sj {
namespace {

// The sounds the game's scenes and audio clips refer to by name. Lengths are the ranges
// the game can live with: clicks short, effects around a second, music a few bars.
struct Expected {
    const char* name;
    bool loop;
    int channels;
    double minSeconds, maxSeconds;
};
const Expected kSounds[] = {
    {"sfx/walk_loop", true, 1, 0.5, 3.0},      {"sfx/run_loop", true, 1, 0.4, 3.0},
    {"sfx/swim_loop", true, 1, 1.0, 4.0},      {"sfx/bite", false, 1, 0.3, 1.5},
    {"sfx/attack_loop", true, 1, 0.8, 3.0},    {"sfx/eat", false, 1, 0.5, 2.5},
    {"sfx/blood", false, 1, 0.3, 1.5},         {"sfx/hurt", false, 1, 0.2, 1.0},
    {"sfx/death", false, 1, 1.0, 3.5},         {"sfx/scream", false, 1, 0.6, 2.5},
    {"sfx/roar", false, 1, 0.8, 2.5},          {"sfx/roar_loop", true, 1, 1.0, 4.0},
    {"sfx/animal_death", false, 1, 0.6, 2.5},  {"sfx/splash", false, 1, 0.4, 2.0},
    {"sfx/coin", false, 1, 0.2, 1.0},          {"sfx/powerup", false, 1, 0.3, 1.5},
    {"ui/button", false, 1, 0.02, 0.25},       {"ui/tick", false, 1, 0.02, 0.25},
    {"ui/typewriter", false, 1, 0.02, 0.15},   {"ui/unlock", false, 1, 0.5, 2.0},
    {"ui/success", false, 1, 1.0, 3.5},        {"ui/fail", false, 1, 0.8, 3.0},
    {"music/menu", true, 2, 8.0, 40.0},        {"music/gameplay", true, 2, 8.0, 40.0},
};

// One bank for the whole program: making every sound takes a moment in sanitizer builds.
const SoundBank& bank() {
    static const SoundBank b;
    static const bool made = (b.generateAll(4), true);
    (void)made;
    return b;
}

std::uint64_t fnv1a(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

int channelSample(const SynthSound& s, std::size_t frame, int channel) {
    return s.samples[frame * static_cast<std::size_t>(s.channels) + static_cast<std::size_t>(channel)];
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

TEST(SoundBank, NamesAreTheGamesSoundsInAFixedOrder) {
    const std::vector<std::string>& names = SoundBank::names();
    EXPECT_EQ(bank().generatedCount(), names.size());
    ASSERT_EQ(names.size(), std::size(kSounds));
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], kSounds[i].name);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST(SoundBank, MakesEachSoundOnFirstUseAndKeepsIt) {
    SoundBank fresh;
    EXPECT_EQ(fresh.generatedCount(), 0u);
    const SynthSound* button = fresh.find("ui/button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name, "ui/button");
    EXPECT_EQ(fresh.generatedCount(), 1u);
    EXPECT_EQ(fresh.find("ui/button"), button);
    EXPECT_EQ(fresh.find("ui/Button"), nullptr);  // names are case-sensitive
    EXPECT_EQ(fresh.find("sfx/"), nullptr);
    EXPECT_EQ(fresh.find(""), nullptr);
    EXPECT_EQ(fresh.generatedCount(), 1u);
    EXPECT_TRUE(SoundBank::generate("no/such").samples.empty());
    EXPECT_TRUE(SoundBank::generate("no/such").name.empty());
}

TEST(SoundBank, ThreadsAskingForTheSameSoundGetTheOneCopy) {
    SoundBank fresh;
    const SynthSound* got[4] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) threads.emplace_back([&, t] { got[t] = fresh.find("sfx/coin"); });
    for (auto& t : threads) t.join();
    for (const SynthSound* g : got) EXPECT_EQ(g, got[0]);
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(fresh.generatedCount(), 1u);
}

TEST(SoundBank, EverySoundIsTheSameWhateverOrderTheyAreMadeIn) {
    // A second bank made one sound at a time and back to front, against the shared one
    // made on several threads: each sound draws its own random numbers, so neither the
    // order nor the threads can change a single sample.
    SoundBank reversed;
    const auto& names = SoundBank::names();
    for (auto it = names.rbegin(); it != names.rend(); ++it) reversed.find(*it);
    for (const std::string& name : names) {
        const SynthSound* a = bank().find(name);
        const SynthSound* b = reversed.find(name);
        ASSERT_TRUE(a && b) << name;
        EXPECT_TRUE(a->samples == b->samples) << name;
    }
    const SynthSound once = SoundBank::generate("ui/tick");
    EXPECT_TRUE(once.samples == bank().find("ui/tick")->samples);
}

TEST(SoundBank, TheWholeBankHasTheSameBytesOnEveryMachine) {
    // Every build, on every machine, must make exactly these samples: no library maths,
    // no fused multiply-adds, no standard-library distributions. When a sound is changed
    // on purpose, print the new value and put it here.
    std::uint64_t h = 1469598103934665603ull;
    for (const std::string& name : SoundBank::names()) {
        const SynthSound* s = bank().find(name);
        h = fnv1a(h, name.data(), name.size());
        h = fnv1a(h, s->samples.data(), s->samples.size() * sizeof(std::int16_t));
    }
    EXPECT_EQ(h, 0x6347637b673ef699ull) << std::hex << "0x" << h;
}

TEST(SoundBank, EverySoundIsWellFormedLoudEnoughAndUnclipped) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        const SynthSound* s = bank().find(e.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name, e.name);
        EXPECT_EQ(s->sampleRate, 44100);
        EXPECT_EQ(s->channels, e.channels);
        EXPECT_EQ(s->loop, e.loop);
        ASSERT_EQ(s->samples.size() % static_cast<std::size_t>(s->channels), 0u);
        EXPECT_GE(s->lengthSeconds(), e.minSeconds);
        EXPECT_LE(s->lengthSeconds(), e.maxSeconds);

        // The loudest sample sits exactly at the sound's peak level.
        const int peakPcm = static_cast<int>(std::lround(s->peakLevel * 32767));
        EXPECT_GT(s->peakLevel, 0.3);
        EXPECT_LE(s->peakLevel, 0.95);
        int peak = 0;
        double sumSq = 0.0, sum = 0.0;
        for (std::int16_t v : s->samples) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            sumSq += static_cast<double>(v) * v;
            sum += v;
        }
        EXPECT_NEAR(peak, peakPcm, 1);
        const double n = static_cast<double>(s->samples.size());
        // Not silent, not a lone spike: the average level is within 26 dB of the peak.
        EXPECT_GT(std::sqrt(sumSq / n), 0.05 * peakPcm);
        // No offset from zero (it thumps at start and stop).
        EXPECT_LT(std::fabs(sum / n), 0.001 * 32767);

        // Clipping piles samples up at the top: a flat top, or after the DC filter a
        // gently sloped one. A wave that is not clipped touches its peak only briefly.
        int nearPeak = 0;
        for (std::int16_t v : s->samples) nearPeak += std::abs(static_cast<int>(v)) >= 0.98 * peakPcm;
        EXPECT_LE(nearPeak, 40);

        // No long stretch of silence at the end (a sound made longer than its content).
        const int quiet = peakPcm / 1000;
        std::size_t lastLoud = 0;
        for (std::size_t f = 0; f < s->frameCount(); ++f)
            for (int c = 0; c < s->channels; ++c)
                if (std::abs(channelSample(*s, f, c)) > quiet) lastLoud = f;
        EXPECT_LT(static_cast<double>(s->frameCount() - 1 - lastLoud) / 44100, 0.15);
    }
}

TEST(SoundBank, OneShotsStartAndEndAtSilence) {
    for (const Expected& e : kSounds) {
        if (e.loop) continue;
        SCOPED_TRACE(e.name);
        const SynthSound* s = bank().find(e.name);
        for (int c = 0; c < s->channels; ++c) {
            EXPECT_LE(std::abs(channelSample(*s, 0, c)), 100);
            EXPECT_LE(std::abs(channelSample(*s, s->frameCount() - 1, c)), 100);
        }
    }
}

TEST(SoundBank, LoopsJoinWithoutAClick) {
    // At the seam (last sample, then the first again) neither the step nor the bend of
    // the wave may stand out from what the sound does anywhere else.
    for (const Expected& e : kSounds) {
        if (!e.loop) continue;
        SCOPED_TRACE(e.name);
        const SynthSound* s = bank().find(e.name);
        const std::size_t frames = s->frameCount();
        for (int c = 0; c < s->channels; ++c) {
            auto at = [&](std::size_t f) {
                return static_cast<double>(channelSample(*s, f % frames, c));
            };
            std::vector<double> steps, bends;
            for (std::size_t f = 1; f + 1 < frames; ++f) {
                steps.push_back(std::fabs(at(f) - at(f - 1)));
                bends.push_back(std::fabs(at(f + 1) - 2 * at(f) + at(f - 1)));
            }
            const double seamStep = std::fabs(at(0) - at(frames - 1));
            const double seamBend = std::max(std::fabs(at(0) - 2 * at(frames - 1) + at(frames - 2)),
                                             std::fabs(at(1) - 2 * at(0) + at(frames - 1)));
            EXPECT_LE(seamStep, percentile(steps, 0.999)) << "channel " << c;
            EXPECT_LE(seamBend, percentile(bends, 0.999)) << "channel " << c;
        }
    }
}

TEST(SoundBank, MusicIsStereoWithInstrumentsPlacedAcross) {
    for (const char* name : {"music/menu", "music/gameplay"}) {
        SCOPED_TRACE(name);
        const SynthSound* s = bank().find(name);
        ASSERT_EQ(s->channels, 2);
        double ll = 0, rr = 0, lr = 0;
        for (std::size_t f = 0; f < s->frameCount(); ++f) {
            const double l = channelSample(*s, f, 0), r = channelSample(*s, f, 1);
            ll += l * l;
            rr += r * r;
            lr += l * r;
        }
        const double correlation = lr / std::sqrt(ll * rr);
        EXPECT_LT(correlation, 0.98);  // not the same signal twice
        EXPECT_GT(correlation, 0.3);   // but one piece of music, not two
        EXPECT_NEAR(ll / rr, 1.0, 0.3);  // balanced
    }
}

TEST(SynthSound, FloatSamplesAreTheIntegersScaledToPlusMinusOne) {
    SynthSound s;
    s.samples = {0, 16384, -32768, 32767};
    const std::vector<float> f = s.toFloat();
    ASSERT_EQ(f.size(), 4u);
    EXPECT_EQ(f[0], 0.0f);
    EXPECT_EQ(f[1], 0.5f);
    EXPECT_EQ(f[2], -1.0f);
    EXPECT_LT(f[3], 1.0f);
    s.channels = 2;
    EXPECT_EQ(s.frameCount(), 2u);
    EXPECT_NEAR(s.lengthSeconds(), 2.0 / 44100, 1e-12);
}

}  // namespace
}  // namespace sj
