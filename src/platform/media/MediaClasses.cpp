/*
 * Enters the media component classes in the global class registry, each under its own name.
 */
#include "platform/media/MediaClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/media/Animation.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioListener.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/MeshFilter.h"
#include "platform/media/MeshRenderer.h"
#include "platform/media/SceneRenderSettings.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/media/SpriteRenderer.h"

namespace sj {

// A new media component needs its own line here to be found by name. Renderer itself is left out
// because it is only the base; the concrete renderers are entered, and they describe its fields
// through describeRenderer.
void registerMediaClasses() {
    auto& r = ClassRegistry::global();
    r.add<Animation>("Animation");
    r.add<Animator>("Animator");
    r.add<AudioSource>("AudioSource");
    r.add<AudioListener>("AudioListener");
    r.add<Camera>("Camera");
    r.add<Light>("Light");
    r.add<MeshFilter>("MeshFilter");
    r.add<MeshRenderer>("MeshRenderer");
    r.add<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    r.add<SpriteRenderer>("SpriteRenderer");
    r.add<SceneRenderSettings>("SceneRenderSettings");
}

}  // namespace sj
