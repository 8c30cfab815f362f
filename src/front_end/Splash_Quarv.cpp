#include "front_end/Splash_Quarv.h"

#include "platform/store/Prefs.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {

void Splash_Quarv::Start() {
    if (Prefs::GetInt(keys::Coins) == 0) Prefs::SetInt(keys::Coins, 50);
    // Exactly 0.0: a volume muted with the slider is raised back at the next start.
    if (Prefs::GetFloat(keys::Sounds) == 0.0f) Prefs::SetFloat(keys::Sounds, 1.0f);
}

}  // namespace sj
