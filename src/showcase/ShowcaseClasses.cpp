/*
 * Adds the showcase components to the global ClassRegistry, each under its class name, so it must
 * run before their scenes load.
 */
#include "showcase/ShowcaseClasses.h"

#include "platform/core/ClassRegistry.h"
#include "showcase/AgentShuttle.h"
#include "showcase/Pusher.h"
#include "showcase/ShowOnTrigger.h"

namespace sj {

void registerShowcaseClasses() {
    auto& r = ClassRegistry::global();
    r.add<AgentShuttle>("AgentShuttle");
    r.add<Pusher>("Pusher");
    r.add<ShowOnTrigger>("ShowOnTrigger");
}

}  // namespace sj
