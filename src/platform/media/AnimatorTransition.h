#pragma once
// A way out of a state of an animation state machine, with the tests that open it.
#include <string>
#include <vector>

#include "platform/core/FieldList.h"
#include "platform/media/AnimatorCondition.h"

namespace sj {

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    float duration = 0.25f;                     // cross-fade seconds
    float exitTime = -1;  // when 0 or more, also waits for this normalised time of `from`

    static void DescribeFields(FieldList<AnimatorTransition>& f) {
        f.field("from", &AnimatorTransition::from)
            .field("to", &AnimatorTransition::to)
            .field("conditions", &AnimatorTransition::conditions)
            .field("duration", &AnimatorTransition::duration)
            .field("exitTime", &AnimatorTransition::exitTime);
    }
};

}  // namespace sj
