/*
 * Runs a coroutine that loads the scene in `scenename` while callbacks fill the bar and the text.
 * Start and loadButton both go through beginLoad. When the scene flow returns no operation, the
 * callback only sets loadRefused_, and a later Update clears it and hides the object.
 */
#include "front_end/Async_Loading.h"

#include "front_end/ProgressBarLoad.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneFlow.h"

namespace sj {

void Async_Loading::Describe(ClassBuilder<Async_Loading>& c) {
    c.field("loadingSlider", &Async_Loading::loadingSlider)
        .field("loadingText", &Async_Loading::loadingText)
        .field("m_Text", &Async_Loading::m_Text)
        .field("m_Button", &Async_Loading::m_Button)
        .field("loadCheck", &Async_Loading::loadCheck)
        .op("loadButton", &Async_Loading::loadButton);
}

void Async_Loading::Start() { beginLoad(); }

void Async_Loading::loadButton() { beginLoad(); }

void Async_Loading::beginLoad() {
    ProgressBarStyle style;
    style.ratePerSecond = 1.0f;
    style.percentFormat = "{0}%";
    // The links are copied into the callbacks and tested on use, so either one may be left unset.
    Ref<Image> bar = loadingSlider;
    Ref<Text> text = loadingText;
    style.showBar = [bar](float v) {
        if (bar) bar->setFillAmount(v);
    };
    style.showText = [text](const std::string& s) {
        if (text) text->text = s;
    };
    // This callback writes to the loader through `this`, so the loader must still exist when the
    // coroutine calls it.
    style.startLoad = [this](const std::string& name) {
        auto operation = SceneManager::LoadSceneAsync(name);
        if (!operation) loadRefused_ = true;
        return operation;
    };
    StartCoroutine("LoadAsynchronously", ProgressBarLoad(scenename, std::move(style)));
}

void Async_Loading::Update() {
    if (!loadRefused_) return;
    loadRefused_ = false;
    gameObject().SetActive(false);
}

}  // namespace sj
