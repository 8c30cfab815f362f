#pragma once
// Shows a target object when a collider with the given tag (any, when empty) enters this
// trigger volume, and hides it again when the last one leaves.
#include <string>

#include "platform/core/ClassRegistry.h"

namespace sj {

class ShowOnTrigger : public Component {
public:
    static void Describe(ClassBuilder<ShowOnTrigger>& c);

    Ref<GameObject> target;
    std::string onlyTag;
    int inside = 0;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool counts(Collider& other) const;
};

}  // namespace sj
