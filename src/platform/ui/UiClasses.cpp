#include "platform/ui/UiClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sj {

void registerUiClasses() {
    auto& r = ClassRegistry::global();
    r.add<Image>("Image");
    r.add<Text>("Text");
}

}  // namespace sj
