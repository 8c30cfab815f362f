#pragma once
// The splash screen: seeds the first-run defaults of a fresh install.
#include "platform/core/ClassRegistry.h"

namespace sj {

class Splash_Quarv : public Component {
public:
    static void Describe(ClassBuilder<Splash_Quarv>&) {}
    void Start() override;
};

}  // namespace sj
