#pragma once
// Walks a navigation agent from point to point along a list, over and over, and shows a
// marker object once it has reached the last point the first time.
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/nav/NavMeshAgent.h"

namespace sj {

class AgentShuttle : public Component {
public:
    static void Describe(ClassBuilder<AgentShuttle>& c);

    std::vector<Ref<Transform>> points;
    Ref<GameObject> arrivedMarker;
    float arriveWithin = 0.5f;
    int laps = 0;  // times the last point was reached

    void Start() override;
    void Update() override;

private:
    void headFor(size_t index);
    size_t next_ = 0;
};

}  // namespace sj
