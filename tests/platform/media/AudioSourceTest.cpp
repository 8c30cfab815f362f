// Audio sources: sounds end after their length in real time, one-shots lie over the clip,
// the listener's pause holds everything and its volume scales it.
#include "MediaTestSupport.h"
#include "platform/media/AudioSource.h"

namespace sj::test {
namespace {

// The length is set by hand, so a test can tell to the frame when the sound has to end.
std::shared_ptr<AudioClip> clipOf(const char* name, float length) {
    auto c = std::make_shared<AudioClip>(name);
    c->length = length;
    return c;
}

class AudioSourceTest : public MediaTest {
protected:
    AudioSourceTest() {
        GameObject* croc = engine.createObject("Croc");
        source = croc->AddComponent<AudioSource>();
    }
    // With the default of 0.25 s per frame the walk sound lasts four frames and the growl two.
    void frames(int n, double dt = 0.25) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
    std::shared_ptr<AudioClip> walk = clipOf("sounds/walk", 1.0f);
    std::shared_ptr<AudioClip> growl = clipOf("sounds/growl", 0.5f);
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, AClipPlayedOnceEndsAfterItsLengthInRealTimeWhateverTheTimeScale) {
    // A scale of 0 is the telling case: if sounds followed game time, the clip would never move
    // on. Each round plays it to its end, so the next one starts from silence.
    for (float scale : {1.0f, 0.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        engine.time().setTimeScale(scale);
        source->clip = walk;
        source->Play();
        frames(3);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), 0.75f, 1e-5f);
        frames(1);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_TRUE(source->audible().empty());
    }
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndPlayRestartsIt) {
    source->clip = walk;
    source->Play();
    source->loop = true;  // set after Play, as the movement loops do
    // Five frames are 1.25 s, so the 1 s clip has wrapped once and stands at 0.25 s. It also shows
    // that the loop flag is read while playing, not fixed by Play.
    frames(5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-5f);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(AudioSourceTest, PlayOneShotLiesOverWhatPlays) {
    source->clip = walk;
    source->loop = true;
    source->volume = 0.8f;
    source->Play();
    frames(1);
    source->PlayOneShot(growl, 0.5f);
    auto sounds = source->audible();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].clip, walk);
    EXPECT_NEAR(sounds[0].position, 0.25f, 1e-5f) << "the clip goes on, not restarted";
    EXPECT_TRUE(sounds[0].loop);
    EXPECT_FLOAT_EQ(sounds[0].volume, 0.8f);
    EXPECT_EQ(sounds[1].clip, growl);
    EXPECT_FLOAT_EQ(sounds[1].position, 0);
    // The one-shot's own volume is multiplied by the source's: 0.5 * 0.8 = 0.4. It does not take
    // over the source's loop flag, or it would never end.
    EXPECT_FLOAT_EQ(sounds[1].volume, 0.4f);
    EXPECT_FALSE(sounds[1].loop);

    frames(1);
    sounds = source->audible();
    ASSERT_EQ(sounds.size(), 2u);
    // The voice tells sounds of one source apart. It is kept here to make sure that the sound left
    // after the next frame is the clip, not the growl.
    EXPECT_NE(sounds[0].voice, sounds[1].voice);
    const auto growlVoice = sounds[1].voice;
    EXPECT_NEAR(sounds[1].position, 0.25f, 1e-5f);
    frames(1);
    sounds = source->audible();
    ASSERT_EQ(sounds.size(), 1u) << "the one-shot ended after its 0.5 s";
    EXPECT_NE(sounds[0].voice, growlVoice);
    EXPECT_NEAR(sounds[0].position, 0.75f, 1e-5f);
}

TEST_F(AudioSourceTest, TheListenersPauseHoldsEverySoundAndItsVolumeScalesThem) {
    GameObject* music = engine.createObject("Music");
    auto* bg = music->AddComponent<AudioSource>();
    bg->clip = clipOf("music/menu", 60);
    bg->loop = true;
    bg->Play();
    source->clip = walk;
    source->Play();
    source->PlayOneShot(growl);
    frames(1);
    // Three sounds from two sources: the music, the walk clip and the one-shot growl, each 0.25 s
    // in.
    ASSERT_EQ(media.audibleSounds().size(), 3u);

    AudioListener::pause = true;
    // Two seconds pass, longer than the walk or the growl lasts, so both would be gone if the
    // pause only muted them.
    frames(8);
    EXPECT_TRUE(media.audibleSounds().empty());
    EXPECT_TRUE(source->isPlaying()) << "paused, not stopped";
    AudioListener::pause = false;
    // The sounds are audible again without another frame, at the very position where the pause
    // caught them.
    auto sounds = media.audibleSounds();
    ASSERT_EQ(sounds.size(), 3u);
    for (const auto& s : sounds) EXPECT_NEAR(s.position, 0.25f, 1e-5f);

    AudioListener::volume = 0.5f;
    for (const auto& s : media.audibleSounds()) EXPECT_FLOAT_EQ(s.volume, 0.5f);
    // The growl reaches its 0.5 s and ends; the walk and the music go on.
    frames(1);
    EXPECT_EQ(media.audibleSounds().size(), 2u);
}

TEST_F(AudioSourceTest, StopOrAnotherClipEndsThePlayback) {
    source->clip = walk;
    source->loop = true;
    source->Play();
    source->PlayOneShot(growl);
    // Stop ends the one-shots along with the looping clip, so nothing of this source is left to
    // hear.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->audible().empty());

    source->Play();
    // Assigning the clip acts on the playback at once: a running sound ends, and the new clip does
    // not start by itself.
    source->clip = nullptr;  // stop and clear the clip
    EXPECT_FALSE(source->isPlaying());
    source->clip = growl;
    EXPECT_FALSE(source->isPlaying()) << "a new clip waits for Play";
    source->Play();
    EXPECT_TRUE(source->isPlaying());

    source->clip = nullptr;
    // Play without a clip does nothing and the source stays silent, while a null one-shot is
    // logged as an error.
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(errorsWith("PlayOneShot"), 1);
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
    GameObject* blood = engine.createObject("Blood");
    // The clip has to be in place before activation, because that is when playOnAwake, on by
    // default, starts it.
    blood->SetActive(false);
    auto* s = blood->AddComponent<AudioSource>();
    s->clip = growl;
    blood->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    blood->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    frames(1);
    s->playOnAwake = false;
    blood->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
    // The source on the inactive object still counts, next to the fixture's own one.
    EXPECT_EQ(media.audioSources().size(), 2u);
}

}  // namespace
}  // namespace sj::test
