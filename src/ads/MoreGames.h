#pragma once
// On the more-games button: a tap opens the maker's store page through the facade.
#include "platform/core/ClassRegistry.h"
#include "platform/ui/Button.h"

namespace sj {

class MoreGames : public Component {
public:
    static void Describe(ClassBuilder<MoreGames>& c);

    Ref<Button> MoreAppsButton;

    void Start() override;
};

}  // namespace sj
