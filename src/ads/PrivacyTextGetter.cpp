/*
 * Fills a text element and an image from the shipped files when onloadprivacycontent is called.
 */
#include "ads/PrivacyTextGetter.h"

#include "ads/ShippedAdFiles.h"

namespace sj {

void PrivacyTextGetter::Describe(ClassBuilder<PrivacyTextGetter>& c) {
    c.field("privacy_Content", &PrivacyTextGetter::privacy_Content)
        .field("G_loadingsplash", &PrivacyTextGetter::G_loadingsplash)
        .op("onloadprivacycontent", &PrivacyTextGetter::onloadprivacycontent);
}

void PrivacyTextGetter::onloadprivacycontent() {
    filePath = ShippedAdFiles::path(ShippedAdFiles::kPrivacyText);
    imagePath = ShippedAdFiles::path(ShippedAdFiles::kSplash);
    // The two halves are independent: an unreadable text leaves the element as it was, and the
    // picture is still tried.
    if (auto text = ShippedAdFiles::privacyText())
        if (privacy_Content) privacy_Content->text = *text;
    ShippedAdFiles::showPicture(ShippedAdFiles::kSplash, G_loadingsplash);
}

}  // namespace sj
