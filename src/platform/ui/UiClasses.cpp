/*
 * Registers each UI component class in the global registry under its scene name. A name string
 * must stay as it is for as long as scene data refers to it.
 */
#include "platform/ui/UiClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/ui/BackControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sj {

void registerUiClasses() {
    auto& r = ClassRegistry::global();
    r.add<Canvas>("Canvas");
    r.add<RectTransform>("RectTransform");
    r.add<Image>("Image");
    r.add<Text>("Text");
    r.add<Button>("Button");
    r.add<Slider>("Slider");
    r.add<BackControl>("BackControl");
}

}  // namespace sj
