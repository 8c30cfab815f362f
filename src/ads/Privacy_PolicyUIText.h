#pragma once
// Puts the game's privacy text (shipped enciphered) into the screen's text elements.
// The text is read once per program run and kept; on the consent screen it is only
// read while consent has not been given yet.
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/ui/Text.h"

namespace sj {

class Privacy_PolicyUIText : public Component {
public:
    static void Describe(ClassBuilder<Privacy_PolicyUIText>& c);

    std::vector<Ref<Text>> privacyUI;
    std::string filePath;

    static inline std::string result;
    static inline bool check = false;

    void Start() override;
    void PrivacyEnd();
    void OnPrivacyClick() {}

private:
    void request();
    void showResult();
};

}  // namespace sj
