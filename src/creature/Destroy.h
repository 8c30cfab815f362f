#pragma once
// Added to every carried body and blood effect on the crocodile: plays the effect's own
// sound, shrinks it after 0.8 s and removes it after 3.5 s.
//
// The class shares its name with the engine's Destroy(object, delay) functions of namespace
// sj, so it lives one namespace further in: sj::creature::Destroy.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"

namespace sj {

class AudioSource;

namespace creature {

class Destroy : public Component {
public:
    static void Describe(ClassBuilder<Destroy>& c);

    Ref<AudioSource> source;

    void ScaleDown();

    void Awake() override;
    void Start() override;
};

}  // namespace creature
}  // namespace sj
