#pragma once
// A person of the kill-target levels. When alarmed (`isDangerAround`, a scene setting)
// and tagged "peoplekill", it runs for one of the level's four flight points with its
// "Run" clip. Its removal from the scene, for whatever reason, counts as one kill of
// the level (GameManager_Quarv's `target` and `totalKills`); when the scene is being
// torn down and the level controller is already gone, there is nothing left to count.
#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"

namespace sj {

class Animation;
class Animator;
class NavMeshAgent;

class AIScript_Quarv : public Component {
public:
    static void Describe(ClassBuilder<AIScript_Quarv>& c);

    Ref<NavMeshAgent> agent;  // taken from this object at creation
    Ref<Animation> anim;      // taken at creation: plays "Run"
    Ref<Animator> anims;      // kept for the scene, unused
    bool isDangerAround = false;  // handled in the next physics step
    bool isDied = false;          // agent off, removal 3 s later

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
};

}  // namespace sj
