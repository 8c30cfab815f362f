#pragma once
// The level controller of the kill-target flow's gameplay scene. When the scene starts it
// shows the briefing and switches on the chosen level ("levelselected", 1 to 20), its
// environment and the chosen animal ("Bike", 0 to 3). People of the level count
// themselves off `target` as they are removed; the frame after the count reaches zero
// is a win: 200 coins into "Coins", the next level opened in "level" (never lowered) and
// the success panel with the game stopped. Nothing is lost in this flow: there is no
// timer, no health bar and no failure.
//
// SetActiveTrue and SetActiveFalse name the object they show or hide by its path, as
// the scene's controls bind them.
#include <string>
#include <vector>

#include "platform/core/ClassRegistry.h"
#include "platform/core/Ref.h"

namespace sj {

class AudioSource;
class GameObject;
class Text;

class GameManager_Quarv : public Component {
public:
    static void Describe(ClassBuilder<GameManager_Quarv>& c);

    // The level controller of the running kill-target scene; none once it is gone.
    static inline Ref<GameManager_Quarv> instance;

    std::vector<Ref<GameObject>> levels;  // level n at index n - 1
    Ref<GameObject> objectivePanel;       // its first child carries the objective text
    Ref<GameObject> pausePanel, successPanel;
    Ref<GameObject> Island_1, Island_2, Island_3, CityEnvironment, Beach;
    Ref<AudioSource> bgmusic;
    Ref<Text> killText;
    std::vector<Ref<GameObject>> Animals;  // by "Bike"
    int target = 0;      // kills still needed
    int totalKills = 0;  // people removed so far

    void OnPlay();
    void PauseBtn();
    void ResumeBtn();
    void SetActiveTrue(const std::string& objectPath);
    void SetActiveFalse(const std::string& objectPath);
    void MainMenu();
    void Restart();
    void NextLevel();
    void SuccessMethod();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Ref<GameObject>& environmentRoot(int which);
};

}  // namespace sj
