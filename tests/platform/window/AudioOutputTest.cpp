/*
 * Checks how clips become sample data and how playing sources become voices in the mixer. The
 * device tests start sources on an Engine and MediaWorld, build an AudioOutput under a chosen
 * SDL_AUDIODRIVER, then alternate engine.frame() and out.update(), since update() carries the
 * model's state over to the mixer. Mixing happens on the device thread, so its effects are polled
 * for with a deadline. The driver variable and the log sink belong to the whole process, so scope
 * guards set and undo them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/MediaWorld.h"
#include "platform/window/AudioClipSamples.h"
#include "platform/window/AudioOutput.h"

namespace sj::test {
namespace {

// Mono sine at half of full scale; the sample count is cut to a whole number, so 0.5 s gives 11025
// samples and 0.05 s gives 1102.
std::shared_ptr<AudioClip> tone(const std::string& name, float seconds, float hz = 440) {
    const int rate = 22050;
    std::vector<float> s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(2 * 3.14159265f * hz * static_cast<float>(i) / rate);
    return AudioClip::Create(name, std::move(s), 1, rate);
}

// Collects the log lines that mention `word` while it lives.
class LogLines {
public:
    // The sink captures this object's address, so the object must stay where it is while it
    // listens.
    explicit LogLines(std::string word) : word_(std::move(word)) {
        Log::SetSink([this](LogLevel, const std::string& line) {
            if (line.find(word_) != std::string::npos) lines.push_back(line);
        });
    }
    // Runs before the members are destroyed, so the sink cannot reach a dead vector. It leaves an
    // empty sink, not the previous one, so two of these must not overlap.
    ~LogLines() { Log::SetSink({}); }
    std::vector<std::string> lines;

private:
    std::string word_;
};

// Sets an environment variable for the scope of a test.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before setenv, which may invalidate the pointer getenv returned. An empty old_
        // means the variable was unset, which differs from set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Polls every 5 ms on a clock that ignores changes of the system time. The predicate runs
// repeatedly and may do work itself, and the last call after the deadline still catches a
// condition that came true during the final sleep.
template <class Pred>
bool waitFor(Pred pred, double seconds = 3) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

TEST(AudioClipSamplesFinding, SampledClipsPlayTheirOwnDataAndNamedOnesAskTheSynthesiser) {
    AudioClipSamples clips;
    auto sampled = tone("tone", 0.1f);
    auto found = clips.find(sampled);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->data, sampled->samples.data()) << "no copy of the clip's samples";
    EXPECT_EQ(found->frequency, 22050);
    EXPECT_EQ(clips.find(sampled), found) << "kept";

    std::vector<std::string> asked;
    clips.setSynthesiser([&](std::string_view name) -> std::shared_ptr<const AudioSamples> {
        asked.emplace_back(name);
        if (name == "sfx/bite" || name == "bite") return AudioSamples::fromVector({0.1f, 0.2f}, 1, 44100);
        return nullptr;
    });
    auto byName = std::make_shared<AudioClip>("sfx/bite");
    auto byRecipe = std::make_shared<AudioClip>("sounds/bite");
    byRecipe->recipe = "bite";
    auto unknown = std::make_shared<AudioClip>("sfx/nothing");
    // Must be listening before the first lookup of the unknown clip, which is the one that logs.
    LogLines log("sfx/nothing");
    EXPECT_TRUE(clips.find(byName));
    EXPECT_TRUE(clips.find(byRecipe));
    EXPECT_FALSE(clips.find(unknown));
    EXPECT_FALSE(clips.find(unknown));
    // A recipe takes the place of the name, so "sounds/bite" asks for "bite". The unknown clip was
    // looked up twice but asked for once: a miss is remembered too.
    EXPECT_EQ(asked, (std::vector<std::string>{"sfx/bite", "bite", "sfx/nothing"}));
    EXPECT_EQ(log.lines.size(), 1u) << "a silent clip is reported once";
}

TEST(AudioDevice, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    // Declared before the output because SDL reads this variable when its audio starts.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogLines log("Sound");
    Engine engine;
    MediaWorld media(engine);
    auto* source = engine.createObject("Croc")->AddComponent<AudioSource>();
    source->clip = tone("move", 0.5f);
    source->Play();
    AudioOutput out;
    EXPECT_TRUE(out.silent());
    // Several updates, so that a message repeated per update would show up in the count below.
    for (int i = 0; i < 5; ++i) {
        engine.frame(0.02);
        out.update();
    }
    EXPECT_EQ(out.mixer().voiceCount(), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("silent"), std::string::npos) << log.lines[0];
}

// SDL's dummy driver (set by the test environment) runs the device thread without a card.
TEST(AudioDevice, TheMixerFollowsTheAudioModelOnTheDeviceThread) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Engine engine;
    MediaWorld media(engine);
    auto* source = engine.createObject("Croc")->AddComponent<AudioSource>();
    source->clip = tone("move", 0.5f);
    source->loop = true;
    source->Play();
    // The one-shot is a voice of its own beside the source's loop, hence two voices from one
    // source.
    source->PlayOneShot(tone("growl", 0.05f, 220), 0.5f);
    AudioOutput out;
    ASSERT_FALSE(out.silent());
    engine.frame(0.02);
    out.update();
    EXPECT_EQ(out.mixer().voiceCount(), 2u);
    // The position is read only after some buffers are mixed; before that it could still be 0.
    ASSERT_TRUE(waitFor([&] { return out.buffersMixed() >= 3; })) << "the device thread mixes";
    EXPECT_GT(out.mixer().voicePosition(source->audible().front().voice), 0.0);

    // The one-shot ends on its own; the loop goes on until the listener pauses.
    ASSERT_TRUE(waitFor([&] {
        // The predicate also drives the game, one 0.02 s frame and one update per poll.
        engine.frame(0.02);
        out.update();
        return out.mixer().voiceCount() == 1;
    }));
    AudioListener::pause = true;
    out.update();
    // This wait makes no more updates, so the count must reach 0 from the single update above and
    // the device thread's mixing.
    const bool faded = waitFor([&] { return out.mixer().voiceCount() == 0; });
    // The flag is static and would leak into later tests, so it is cleared before the result is
    // checked.
    AudioListener::pause = false;
    EXPECT_TRUE(faded);
    out.update();
    EXPECT_EQ(out.mixer().voiceCount(), 1u) << "resumed";
}

}  // namespace
}  // namespace sj::test
