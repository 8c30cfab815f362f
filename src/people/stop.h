#pragma once
// A prop the crocodile can touch: a boat tagged "Boats" halts on its path, a coin tagged
// "coin" bursts, pays `amount` into the level's coins and disappears. An invisible
// crocodile is not tagged "Player" and touches nothing.
#include "platform/core/ClassRegistry.h"

namespace sj {

class stop : public Component {
public:
    static void Describe(ClassBuilder<stop>& c);

    int amount = 0;  // coins a coin pays

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sj
