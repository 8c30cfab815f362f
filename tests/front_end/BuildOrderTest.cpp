// The shipped build list and scene files keep the rules the screens rely on: the consent
// screen and the hub at the front, the animal selection between the two scenes its
// build-order moves reach, no main menu loading the kill-target screens by name, and no
// control bound to the operations that load scenes this game does not have.
#include <gtest/gtest.h>

#include "Slurp.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(SJ_SOURCE_DIR) / "content";

using sjtest::slurp;

std::vector<std::string> buildOrder() {
    const std::string text = slurp(kContent / "build.json");
    std::vector<std::string> names;
    const std::regex name("\"([A-Za-z0-9_]+)\"");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
        if ((*it)[1] != "scenes") names.push_back((*it)[1]);
    return names;
}

int indexOf(const std::vector<std::string>& order, const std::string& scene) {
    auto it = std::find(order.begin(), order.end(), scene);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

TEST(BuildOrder, FirstSceneHubAndTheAnimalSelectionsNeighbours) {
    const std::vector<std::string> order = buildOrder();
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], "AdsConsent");
    EXPECT_EQ(order[1], "Hub");
    // The first scene seeds the first-run defaults and shows the title over the beach.
    const std::string first = slurp(kContent / "scenes" / "AdsConsent.json");
    for (const char* part : {"\"Splash_Quarv\"", "\"AdsConsentFirstController\"", "\"SNAPJAW\"", "\"meshes/beach\""})
        EXPECT_NE(first.find(part), std::string::npos) << part;
    for (const char* scene : {"Pl_mainmenu", "PlayerSelection", "Pl_ModeSelecton", "LevelSelection",
                              "Mode0Gameplay", "Mode1Gameplay", "Mode2Gameplay"})
        EXPECT_GE(indexOf(order, scene), 0) << scene;
    // The names this game does not have stay out of the build.
    EXPECT_EQ(indexOf(order, "GamePlay"), -1);
    EXPECT_EQ(indexOf(order, "FirstFinalTrack_RGK"), -1);
    // The animal selection moves by build position: back to the kill-target main menu,
    // on to the level selection by environment.
    const int truck = indexOf(order, "TruckSelection");
    if (truck < 0) GTEST_SKIP() << "the kill-target screens are not in this build";
    EXPECT_EQ(indexOf(order, "mainmenu"), truck - 1);
    EXPECT_EQ(indexOf(order, "lvlselection"), truck + 1);
}

TEST(BuildOrder, NoShippedControlLoadsANameTheRulesForbid) {
    const std::regex missingScenes("\"call\"\\s*:\\s*\"MainMenuHandler\\.(delay|SelectCarAndGo)\"");
    const std::regex killTargetByName("\"sceneName\"\\s*:\\s*\"(TruckSelection|mainmenu)\"");
    const std::regex mainMenu("\"class\"\\s*:\\s*\"(MainMenuScript_Quarv|MainMenuHandler)\"");
    for (const std::string& scene : buildOrder()) {
        const std::string text = slurp(kContent / "scenes" / (scene + ".json"));
        ASSERT_FALSE(text.empty()) << scene;
        EXPECT_FALSE(std::regex_search(text, missingScenes)) << scene;
        if (std::regex_search(text, mainMenu)) {
            EXPECT_FALSE(std::regex_search(text, killTargetByName)) << scene;
        }
    }
}

TEST(BuildOrder, EveryModeHasItsOwnEnvironmentAndAtLeastThreeLevels) {
    const std::regex sky("\"skybox\"\\s*:\\s*\"([^\"]+)\"");
    const std::regex mission("\"MissionStatement\"");
    std::vector<std::string> skies;
    for (const char* scene : {"Mode0Gameplay", "Mode1Gameplay", "Mode2Gameplay"}) {
        const std::string text = slurp(kContent / "scenes" / (std::string(scene) + ".json"));
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, sky)) << scene;
        skies.push_back(m[1]);
        const auto levels = std::distance(std::sregex_iterator(text.begin(), text.end(), mission), std::sregex_iterator());
        EXPECT_GE(levels, 3) << scene;
    }
    std::sort(skies.begin(), skies.end());
    EXPECT_EQ(std::unique(skies.begin(), skies.end()), skies.end());
}

}  // namespace
