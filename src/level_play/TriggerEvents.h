#pragma once
// A finish volume: when the player reaches it the celebration effects start, the HUD is
// cleared a second later and the arrival counts as one kill report for the objective.
#include <vector>

#include "platform/core/ClassRegistry.h"

namespace sj {

class TriggerEvents : public Component {
public:
    static void Describe(ClassBuilder<TriggerEvents>& c);

    std::vector<Ref<GameObject>> Particles;
    Ref<GameObject> Player;  // the player object that arrived

    void OnTriggerEnter(Collider& other) override;
    void UI();
};

}  // namespace sj
