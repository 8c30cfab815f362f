#pragma once
// The media service of a running engine: it advances every playing clip animation and
// state machine once per frame, after Update, by the scaled frame time (so pausing
// freezes them), and every audio source at the start of each frame by the real time that
// passed, unless AudioListener::pause holds. It also
// keeps the lists that drawing and mixing code walk: renderers, cameras, lights and what
// is audible now. Components join it while they are enabled on an active object.
//
// One world at a time: create it beside the engine (`MediaWorld media(engine);`); either
// may be destroyed first.
#include <algorithm>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/media/AudibleSound.h"

namespace sj {

class Engine;
class Animation;
class Animator;
class AudioSource;
class Renderer;
class Camera;
class Light;

class MediaWorld : public EngineSystem {
public:
    explicit MediaWorld(Engine& engine);
    ~MediaWorld() override;
    void engineDestroyed() override { engineGone_ = true; }
    MediaWorld(const MediaWorld&) = delete;
    MediaWorld& operator=(const MediaWorld&) = delete;

    static MediaWorld* current();

    void beginFrame() override;  // sources, by the real time since the last frame
    void update() override;      // clips and state machines, by the scaled frame time
    void sceneWillUnload() override;

    // Enabled components on active objects, in the order they were enabled.
    const std::vector<Animation*>& animations() const { return animations_; }
    const std::vector<Animator*>& animators() const { return animators_; }
    const std::vector<AudioSource*>& audioSources() const { return audioSources_; }
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }

    // Every sound audible now, over all sources, with its final volume. Empty while
    // AudioListener::pause holds.
    std::vector<AudibleSound> audibleSounds() const;

    // Joining and leaving, called by the components themselves.
    template <class T>
    static void enlist(T* c) {
        if (MediaWorld* w = current()) {
            auto& l = w->listFor(c);
            if (std::find(l.begin(), l.end(), c) == l.end()) l.push_back(c);
        }
    }
    template <class T>
    static void delist(T* c) {
        if (MediaWorld* w = current()) {
            auto& l = w->listFor(c);
            l.erase(std::remove(l.begin(), l.end(), c), l.end());
        }
    }

private:
    std::vector<Animation*>& listFor(Animation*) { return animations_; }
    std::vector<Animator*>& listFor(Animator*) { return animators_; }
    std::vector<AudioSource*>& listFor(AudioSource*) { return audioSources_; }
    std::vector<Renderer*>& listFor(Renderer*) { return renderers_; }
    std::vector<Camera*>& listFor(Camera*) { return cameras_; }
    std::vector<Light*>& listFor(Light*) { return lights_; }
    void collectExisting();

    Engine& engine_;
    std::vector<Animation*> animations_;
    std::vector<Animator*> animators_;
    std::vector<AudioSource*> audioSources_;
    std::vector<Renderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    MediaWorld* previous_ = nullptr;
    bool engineGone_ = false;  // the engine went first and let go of its services
};

}  // namespace sj
