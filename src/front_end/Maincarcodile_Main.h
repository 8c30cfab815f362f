#pragma once
// Decorates a menu with one of three animal models, picked at random when it starts.
#include <vector>

#include "platform/core/ClassRegistry.h"

namespace sj {

class Maincarcodile_Main : public Component {
public:
    static void Describe(ClassBuilder<Maincarcodile_Main>& c);

    std::vector<Ref<GameObject>> cardile;  // the three models
    int a = 0;                              // the one shown

    void Start() override;
};

}  // namespace sj
