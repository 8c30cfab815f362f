#pragma once
// The first screen of the game: asks once for consent to the game's promotions (an
// unticked page, a ticked page with the confirm control), then shows the splash
// picture, asks for the banner of scene index 1 and after eight seconds opens the
// first menu (build index 1). A player who consented before sees the splash only.
// Withdrawing consent shows the pages again at the next start.
#include <string>

#include "platform/core/ClassRegistry.h"

namespace sj {

class AdsConsentFirstController : public Component {
public:
    static void Describe(ClassBuilder<AdsConsentFirstController>& c);

    Ref<GameObject> consentad_untickpanel;
    Ref<GameObject> consenttad_tickpanel;
    Ref<GameObject> UserSplash;
    std::string imagePath1;
    std::string imagePath2;
    int firstcount = 0;

    void Start() override;

    void On_tickbutton();
    void On_Untickbutton();
    void On_consentokbutton();
    void On_withdraw();
    void On_consentokMainbutton();
    void On_privacytextbtn();

    static constexpr float kExitSeconds = 8;

private:
    Routine loadPictures();
    Routine exitRoutine();
};

}  // namespace sj
