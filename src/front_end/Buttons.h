#pragma once
// A menu button that paints a set of objects with one material when it is pressed.
#include <memory>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/media/Material.h"

namespace sj {

class Buttons : public Component {
public:
    static void Describe(ClassBuilder<Buttons>& c);

    std::shared_ptr<Material> Mat;
    std::vector<Ref<GameObject>> PaintObject;

    void Start() override;
    void Onclick();
};

}  // namespace sj
