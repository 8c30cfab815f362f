/*
 * Start hooks Onclick to the Button on the same object, if there is one, and Onclick gives the
 * shared material to the linked objects' mesh renderers.
 */
#include "front_end/Buttons.h"

#include "platform/core/GameObject.h"
#include "platform/media/MeshRenderer.h"
#include "platform/ui/Button.h"

namespace sj {

void Buttons::Describe(ClassBuilder<Buttons>& c) {
    c.field("Mat", &Buttons::Mat).field("PaintObject", &Buttons::PaintObject).op("Onclick", &Buttons::Onclick);
}

void Buttons::Start() {
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener(this, [this] { Onclick(); });
}

void Buttons::Onclick() {
    for (const Ref<GameObject>& obj : PaintObject) {
        // Empty links and objects without a MeshRenderer are passed over.
        if (!obj) continue;
        if (auto* r = obj->GetComponent<MeshRenderer>()) r->setMaterial(Mat);
    }
}

}  // namespace sj
