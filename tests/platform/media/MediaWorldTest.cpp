// The media world beside the engine: either may go first, it finds what exists when it
// is created, and without it nothing advances.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/media/Animation.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/MediaClasses.h"
#include "platform/media/MediaWorld.h"

namespace sj::test {
namespace {

struct Scene {
    Animation* anim = nullptr;
    AudioSource* source = nullptr;
};

// Registers the media classes itself because these tests use no shared fixture. The returned
// pointers are borrowed from components the engine owns, so they are good only while that engine
// lives.
Scene populate(Engine& engine) {
    registerMediaClasses();
    GameObject* obj = engine.createObject("Croc");
    obj->tag = "MainCamera";
    obj->AddComponent<Camera>();
    Scene s;
    s.anim = obj->AddComponent<Animation>();
    s.anim->AddClip("walk", 1, WrapMode::Loop);
    s.anim->Play("walk");
    s.source = obj->AddComponent<AudioSource>();
    auto clip = std::make_shared<AudioClip>("sounds/walk");
    // Ten seconds of sound and a looping walk keep both players running through the 0.1 second
    // frames below, so their times can be compared directly.
    clip->length = 10;
    s.source->clip = clip;
    s.source->Play();
    return s;
}

TEST(MediaWorldTest, EitherTheWorldOrTheEngineMayGoFirst) {
    {
        auto engine = std::make_unique<Engine>();
        auto media = std::make_unique<MediaWorld>(*engine);
        populate(*engine);
        engine->frame(0.1);
        // The world goes first here, while the engine still holds its enabled camera, animation
        // and source.
        media.reset();
        engine->frame(0.1);  // must not reach the removed world
        EXPECT_EQ(MediaWorld::current(), nullptr);
        EXPECT_EQ(Camera::main(), nullptr);
    }
    {
        auto engine = std::make_unique<Engine>();
        auto media = std::make_unique<MediaWorld>(*engine);
        populate(*engine);
        engine->frame(0.1);
        engine.reset();  // its objects leave the world as they go
        EXPECT_TRUE(media->animations().empty());
        EXPECT_TRUE(media->audioSources().empty());
        EXPECT_TRUE(media->cameras().empty());
    }
    // Both worlds ended with their blocks, so no stale current world may be left behind for the
    // next test.
    EXPECT_EQ(MediaWorld::current(), nullptr);
}

TEST(MediaWorldTest, AWorldCreatedLaterFindsTheEnabledComponentsAndAdvancesThem) {
    Engine engine;
    Scene s = populate(engine);
    engine.frame(0.1);
    EXPECT_FLOAT_EQ(s.anim->state("walk")->time, 0) << "nothing advances without a world";
    EXPECT_FLOAT_EQ(s.source->time(), 0);

    // All three components were enabled before this world existed, so the lists below can be
    // filled only by a search of the engine at creation.
    MediaWorld media(engine);
    EXPECT_EQ(media.animations().size(), 1u);
    EXPECT_EQ(media.audioSources().size(), 1u);
    EXPECT_NE(Camera::main(), nullptr);
    engine.frame(0.1);
    // Two frames of 0.1 have run, yet the time is 0.1 and not 0.2: the frame before the world
    // existed is not made up for.
    EXPECT_NEAR(s.anim->state("walk")->time, 0.1f, 1e-6f);
    EXPECT_NEAR(s.source->time(), 0.1f, 1e-6f);
}

}  // namespace
}  // namespace sj::test
