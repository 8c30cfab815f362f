#include "app/SoundPrefetch.h"

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "art/SoundBank.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"

namespace sj {

SoundPrefetch::SoundPrefetch(const Engine& engine, const SoundBank& bank) {
    for (const GameObject* root : engine.roots())
        for (const AudioSource* source : root->GetComponentsInChildren<AudioSource>()) {
            if (!source->isActiveAndEnabled() || !source->playOnAwake || !source->clip || !source->clip->samples.empty()) continue;
            const std::string& name = source->clip->recipe.empty() ? source->clip->name : source->clip->recipe;
            if (std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
        }
    if (names_.empty()) return;
    thread_ = std::thread([&bank, names = names_] {
        for (const std::string& n : names) bank.find(n);
#if defined(__GLIBC__)
        // Making a music loop takes several times its size in scratch buffers, freed now
        // but kept by this thread's own heap; handing them back keeps the window's peak
        // memory where it was when the sounds were made on the main thread.
        malloc_trim(0);
#endif
    });
}

SoundPrefetch::~SoundPrefetch() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace sj
