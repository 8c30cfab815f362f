/*
 * Copies the shipped privacy text into the bound text elements at Start. The static check and
 * result are shared by all instances, so a later screen shows the kept text without reading the
 * file again.
 */
#include "ads/Privacy_PolicyUIText.h"

#include "ads/ShippedAdFiles.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFlow.h"
#include "platform/store/Prefs.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {

void Privacy_PolicyUIText::Describe(ClassBuilder<Privacy_PolicyUIText>& c) {
    c.field("privacyUI", &Privacy_PolicyUIText::privacyUI)
        .op("PrivacyEnd", &Privacy_PolicyUIText::PrivacyEnd)
        .op("OnPrivacyClick", &Privacy_PolicyUIText::OnPrivacyClick);
}

void Privacy_PolicyUIText::Start() {
    filePath = ShippedAdFiles::path(ShippedAdFiles::kPrivacyText);
    if (SceneManager::GetActiveScene().buildIndex != 0) {
        if (check) {
            showResult();
        } else {
            check = true;
            request();
        }
        return;
    }
    // In scene 0 the elements stay untouched when the text was requested earlier or consent is
    // already stored.
    if (!check && Prefs::GetInt(keys::ConsentAd) == 0) {
        check = true;
        request();
    }
}

void Privacy_PolicyUIText::request() {
    // A failed read keeps the old result and is not repeated, because check is already set.
    if (auto text = ShippedAdFiles::privacyText()) result = *text;
    showResult();
}

void Privacy_PolicyUIText::showResult() {
    for (const Ref<Text>& t : privacyUI)
        if (t) t->text = result;
}

void Privacy_PolicyUIText::PrivacyEnd() { Log::Info("PrivacyEnd"); }

}  // namespace sj
