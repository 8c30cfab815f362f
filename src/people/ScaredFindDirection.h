#pragma once
// A sensing volume around a person: when the crocodile (an object tagged `PlayerTag`)
// comes into it, the person runs in this volume's direction. An invisible crocodile is
// not tagged "Player" and so goes unnoticed. A volume whose person is not named in the
// scene serves the person it hangs under (so a template can carry its volumes).
#include <string>

#include "people/ScaryDirection.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"

namespace sj {

class NpcController;

class ScaredFindDirection : public Component {
public:
    static void Describe(ClassBuilder<ScaredFindDirection>& c);

    Ref<NpcController> m_NpcController;
    ScaryDirection RunDirection = ScaryDirection::Forward;
    std::string PlayerTag = "Player";

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sj
