// A window run makes the sounds its scene starts with while the window opens: exactly the
// clips of active, enabled sources that play on their own, each once.
#include <gtest/gtest.h>

#include <memory>

#include "app/SoundPrefetch.h"
#include "art/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

namespace sj {
namespace {

TEST(SoundPrefetch, MakesTheClipsTheSceneStartsWithAndNothingElse) {
    Engine engine;
    SoundBank bank;
    auto clip = [](const char* recipe) {
        auto c = std::make_shared<AudioClip>(std::string("clips/") + recipe);
        c->recipe = recipe;
        return c;
    };
    struct Source {
        const char* object;
        const char* recipe;
        bool playOnAwake, enabled, active;
    };
    const Source sources[] = {
        {"Music", "music/menu", true, true, true},
        {"Again", "music/menu", true, true, true},          // the same sound is made once
        {"Tap", "ui/button", false, true, true},            // played later, by a control
        {"Muted", "sfx/roar", true, false, true},           // a disabled source plays nothing
        {"Hidden", "sfx/splash", true, true, false},        // nor does one on a hidden object
    };
    for (const Source& s : sources) {
        GameObject* o = engine.createObject(s.object);
        auto* a = o->AddComponent<AudioSource>();
        a->clip = clip(s.recipe);
        a->playOnAwake = s.playOnAwake;
        a->SetEnabled(s.enabled);
        o->SetActive(s.active);
    }
    {
        SoundPrefetch prefetch(engine, bank);
        EXPECT_EQ(prefetch.names(), std::vector<std::string>{"music/menu"});
    }
    EXPECT_EQ(bank.generatedCount(), 1u);
}

}  // namespace
}  // namespace sj
