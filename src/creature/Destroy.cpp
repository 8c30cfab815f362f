/*
 * Runs the short life of an effect object: sound on waking, then two timers set in Start, leaving
 * it shrunk for its last 2.7 seconds.
 */
#include "creature/Destroy.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"

namespace sj::creature {
namespace {

constexpr float kShrinkAfter = 0.8f;
constexpr float kRemoveAfter = 3.5f;
constexpr float kShrunkScale = 0.7f;

}  // namespace

void Destroy::Describe(ClassBuilder<Destroy>& c) {
    c.field("source", &Destroy::source).op("ScaleDown", &Destroy::ScaleDown);
}

void Destroy::Awake() {
    source = GetComponent<AudioSource>();
    if (source) source->Play();
}

void Destroy::Start() {
    Invoke("ScaleDown", kShrinkAfter);
    engine().destroy(&gameObject(), kRemoveAfter);
}

// Sets the local scale outright instead of multiplying it, so an object scaled to 2 also ends at
// 0.7.
void Destroy::ScaleDown() { transform().setLocalScale({kShrunkScale, kShrunkScale, kShrunkScale}); }

}  // namespace sj::creature
