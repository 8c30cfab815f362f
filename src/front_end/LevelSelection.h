#pragma once
// The level-selection screen of the objective flow: the fifteen level holders of the
// current mode, opened up to the highest level won so far, the pulse on the level the
// player tapped, the marker on the level that comes next, the play control that starts
// the mode's gameplay scene behind the progress-bar loader, and the one-time message
// when enough progress in a mode opens the next one.
//
// A holder is laid out as: a ScalePulse and a Button on the holder itself, child 0 the
// look of an open level, child 2 the next-level marker.
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/ui/Text.h"

namespace sj {

class LevelSelection : public Component {
public:
    static void Describe(ClassBuilder<LevelSelection>& c);

    Ref<GameObject> loading;  // the loading panel carrying the progress-bar loader
    Ref<GameObject> ModeUnlocked;
    Ref<sj::Text> ModeText;
    std::vector<Ref<GameObject>> levelsHolder;
    // The gameplay scenes of modes 0, 1 and 2.
    std::string MegaRampMode;
    std::string GTStuntMode;
    std::string InfiniteMode;
    Ref<sj::Text> TotalEarning;
    // Highest open level of the current mode, read when the screen is enabled.
    int unlockLevelNum = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void UnlockLevels(int num);
    void LoadLevel(int levelNum);
    void Play();
    void Gameplay(const std::string& name);
    void backbtn();
    void Freecash();
    void UnlockNextLevel();

    static constexpr const char* kModeOneMessage = "WILD HUNTING MODE IS UNLOCKED ";
    static constexpr const char* kModeTwoMessage = "STEALTH MODE IS UNLOCKED ";

private:
    void showBalance();
    void checkModeUnlock();
};

}  // namespace sj
