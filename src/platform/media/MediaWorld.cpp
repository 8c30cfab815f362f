/*
 * Keeps the current world, gathers live media components into its lists and drives them from the
 * engine's frame calls. Audio sources advance in beginFrame, then clips and state machines in
 * update, each by its own clock. Components reach the lists through the static enlist and delist,
 * which act on whichever world is current.
 */
#include "platform/media/MediaWorld.h"

#include "platform/core/Engine.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/RenderSettings.h"
#include "platform/media/Renderer.h"

namespace sj {
namespace {
MediaWorld* g_world = nullptr;
}  // namespace

MediaWorld::MediaWorld(Engine& engine) : engine_(engine), previous_(g_world) {
    // Must come before collectExisting, since enlist finds its world through current().
    g_world = this;
    engine_.addSystem(this);
    collectExisting();
}

MediaWorld::~MediaWorld() {
    // An engine destroyed first has already set engineGone_, and the reference must not be used
    // then.
    if (!engineGone_) engine_.removeSystem(this);
    if (g_world == this) g_world = previous_;
}

MediaWorld* MediaWorld::current() { return g_world; }

void MediaWorld::collectExisting() {
    for (GameObject* root : engine_.roots()) {
        for (Component* c : root->GetComponentsInChildren<Component>()) {
            // Components enabled before this world existed had no list to join, so they are picked
            // up here; enlist skips one already listed.
            if (!c->isActiveAndEnabled()) continue;
            if (auto* a = dynamic_cast<Animation*>(c)) enlist(a);
            if (auto* a = dynamic_cast<Animator*>(c)) enlist(a);
            if (auto* a = dynamic_cast<AudioSource*>(c)) enlist(a);
            if (auto* r = dynamic_cast<Renderer*>(c)) enlist(r);
            if (auto* cam = dynamic_cast<Camera*>(c)) enlist(cam);
            if (auto* l = dynamic_cast<Light*>(c)) enlist(l);
        }
    }
}

void MediaWorld::beginFrame() {
    // Sound runs on real time: what passed since the last frame, unless all is paused.
    const float seconds = AudioListener::pause ? 0.0f : engine_.time().unscaledDeltaTime();
    for (AudioSource* s : audioSources_) s->advance(seconds);
}

void MediaWorld::update() {
    const float seconds = engine_.time().deltaTime();
    for (Animation* a : animations_) a->advance(seconds);
    for (Animator* a : animators_) a->advance(seconds);
}

// The sky is a static shared pointer, so without this it would outlive its scene and show in the
// next.
void MediaWorld::sceneWillUnload() { RenderSettings::skybox = nullptr; }

std::vector<AudibleSound> MediaWorld::audibleSounds() const {
    std::vector<AudibleSound> out;
    for (const AudioSource* s : audioSources_) {
        auto sounds = s->audible();
        out.insert(out.end(), sounds.begin(), sounds.end());
    }
    return out;
}

}  // namespace sj
