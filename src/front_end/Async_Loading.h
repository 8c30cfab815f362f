#pragma once
// The progress-bar loader of the objective flow. A screen names the scene in
// `scenename` first, then shows the loading panel that carries this loader; when the
// loader starts it loads that scene behind a bar that fills in one second.
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sj {

class Async_Loading : public Component {
public:
    static void Describe(ClassBuilder<Async_Loading>& c);

    // Shared by every loader and kept across scene changes; empty until a screen sets it.
    static inline std::string scenename;

    Ref<Image> loadingSlider;
    Ref<Text> loadingText;
    // Scene links and a flag that no operation uses.
    Ref<Text> m_Text;
    Ref<GameObject> m_Button;
    bool loadCheck = false;

    void Start() override;
    // A scene the build lacks: the panel goes away again, so the screen under it stays
    // usable (the scene flow has logged the name).
    void Update() override;
    // For a control on the loading panel: begins the same load again.
    void loadButton();

private:
    void beginLoad();
    bool loadRefused_ = false;
};

}  // namespace sj
