#pragma once
// Prey triggers: a trigger volume that starts a prepared crocodile animation (the state
// machine on `carcodile`) when a prey animal walks in. HenDestry and HenDestry2 wait for a
// hen (tag "hen"), HenDestry1 for a deer (tag "deer1"). Nothing switches it off again.
#include <string_view>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"

namespace sj {

class GameObject;

namespace prey {
// Starts the animation when `entering` carries `preyTag`.
void springTheCrocodile(const Ref<GameObject>& carcodile, const GameObject& entering, std::string_view preyTag);
}

class HenDestry : public Component {
public:
    static void Describe(ClassBuilder<HenDestry>& c) { c.field("carcodile", &HenDestry::carcodile); }
    Ref<GameObject> carcodile;
    void OnTriggerEnter(Collider& other) override;
};

class HenDestry1 : public Component {
public:
    static void Describe(ClassBuilder<HenDestry1>& c) { c.field("carcodile", &HenDestry1::carcodile); }
    Ref<GameObject> carcodile;
    void OnTriggerEnter(Collider& other) override;
};

class HenDestry2 : public Component {
public:
    static void Describe(ClassBuilder<HenDestry2>& c) { c.field("carcodile", &HenDestry2::carcodile); }
    Ref<GameObject> carcodile;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sj
