/*
 * Two constant tables drive this code: the name lists are copied from them and addMissing walks
 * them directly. A new table entry therefore shows up both in the lists and in what gets added.
 */
#include "creature/CreaturePlaceholderAssets.h"

#include <memory>

#include "platform/media/AssetLibrary.h"
#include "platform/media/AudioClip.h"
#include "platform/media/Mesh.h"

namespace sj {
namespace {

struct SoundStandIn {
    const char* name;
    float length;  // seconds: decides when a sound played once is over
};

// Loops, then sounds played once.
constexpr SoundStandIn kSounds[] = {
    {"sfx/walk_loop", 2.0f},   {"sfx/swim_loop", 2.0f}, {"sfx/attack_loop", 1.0f},
    {"sfx/death", 1.5f},       {"sfx/eat", 1.2f},       {"sfx/blood", 0.6f},
    {"sfx/scream", 1.0f},      {"sfx/animal_death", 1.2f},
};

constexpr const char* kMeshes[] = {"crocodile", "human", "deer", "blood", "splash"};

}  // namespace

const std::vector<std::string>& CreaturePlaceholderAssets::meshNames() {
    static const std::vector<std::string> names(std::begin(kMeshes), std::end(kMeshes));
    return names;
}

const std::vector<std::string>& CreaturePlaceholderAssets::soundNames() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid. Lengths are left behind in kSounds.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& s : kSounds) out.emplace_back(s.name);
        return out;
    }();
    return names;
}

// A library with none of these names gets 8 clips and 5 meshes and the result is 13; if all are
// found it is 0.
int CreaturePlaceholderAssets::addMissing(AssetLibrary& library) {
    int added = 0;
    for (const auto& s : kSounds) {
        if (library.find<AudioClip>(s.name)) continue;
        auto clip = std::make_shared<AudioClip>(s.name);
        clip->length = s.length;
        clip->recipe = s.name;
        library.add(clip);
        ++added;
    }
    for (const char* name : kMeshes) {
        if (library.find<Mesh>(name)) continue;
        auto mesh = std::make_shared<Mesh>(name);
        mesh->recipe = name;
        library.add(mesh);
        ++added;
    }
    return added;
}

}  // namespace sj
