#pragma once
// The little farmyard cut-scene: an animation event (or a button) calls `playanim`, which
// swaps the calm chicks for the scattered ones and shows the blood; seven seconds of game
// time later `wait` clears the blood and the scattered chicks again.
#include "platform/core/ClassRegistry.h"

namespace sj {

class playevents : public Component {
public:
    static void Describe(ClassBuilder<playevents>& c);

    Ref<GameObject> chicks1;
    Ref<GameObject> chicks2;
    Ref<GameObject> blood;

    void playanim();
    void wait();
};

}  // namespace sj
