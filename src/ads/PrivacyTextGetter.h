#pragma once
// The privacy text with the splash picture, for a panel that shows both on request.
#include <memory>
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sj {

class PrivacyTextGetter : public Component {
public:
    static void Describe(ClassBuilder<PrivacyTextGetter>& c);

    Ref<Text> privacy_Content;
    std::string filePath;
    std::string imagePath;
    Ref<Image> G_loadingsplash;
    std::shared_ptr<Sprite> tempaddsprite;

    void onloadprivacycontent();
};

}  // namespace sj
