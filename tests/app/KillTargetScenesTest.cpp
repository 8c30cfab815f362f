// The shipped scenes of the kill-target flow are laid out the way its screens and its
// gameplay scene expect: the build order the animal selection moves by, the twenty level
// buttons in the panels of their places, and the animals whose names are saved keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>

#include "app/GameClasses.h"
#include "art/MeshCatalogue.h"
#include "art/SynthesisedClips.h"
#include "front_end/BuildOrderLoadControl.h"
#include "front_end/LevelSelection_Quarv.h"
#include "front_end/TruckSelectionScript_Quarv.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/media/AssetLibrary.h"
#include "platform/media/MediaWorld.h"
#include "platform/store/SavedKeys.h"
#include "platform/ui/UiEventSystem.h"
#include "saved_state/SavedKeyNames.h"

namespace sj {
namespace {

class KillTargetScenes : public ::testing::Test {
protected:
    void SetUp() override {
        registerGameClasses();
        registerSynthesisedClips(assets);
        registerArtAssets(assets);
        const std::string content = std::string(SJ_SOURCE_DIR) + "/content";
        for (const std::string& e : assets.loadManifest(content + "/assets.json")) ADD_FAILURE() << e;
        fillRecipeAssets(assets);
        SavedKeys::SetCurrent(&keys);
        engine.templates().setDirectory(content + "/templates");
        std::string error;
        ASSERT_TRUE(engine.scenes().addScenesFromBuildFile(content + "/build.json", content + "/scenes", error))
            << error;
    }
    void TearDown() override { SavedKeys::SetCurrent(nullptr); }

    void load(const std::string& scene) {
        int index = engine.scenes().buildIndexOf(scene);
        ASSERT_GE(index, 0) << scene << " is not in the build";
        ASSERT_EQ(engine.scenes().loadNow(index), "");
    }
    bool isUnder(const GameObject* object, const GameObject* ancestor) {
        for (const Transform* t = object->transform().parent(); t; t = t->parent())
            if (&t->gameObject() == ancestor) return true;
        return false;
    }

    AssetLibrary assets;
    SavedKeys keys;
    Engine engine;
    MediaWorld media{engine};
    UiEventSystem ui{engine};
};

TEST_F(KillTargetScenes, AnimalSelectionSitsBetweenTheKillTargetMenuAndLevelSelection) {
    const SceneFlow& flow = engine.scenes();
    int menu = flow.buildIndexOf("mainmenu");
    ASSERT_GE(menu, 0);
    // Its go-on and back controls move by build position.
    EXPECT_EQ(flow.buildIndexOf("TruckSelection"), menu + 1);
    EXPECT_EQ(flow.buildIndexOf("lvlselection"), menu + 2);
    load("mainmenu");
    EXPECT_EQ(engine.find("Canvas/Play")->GetComponent<BuildOrderLoadControl>()->target(), menu + 1);
}

TEST_F(KillTargetScenes, EveryLevelButtonChoosesItsOwnNumberInThePanelOfItsPlace) {
    load("lvlselection");
    auto* screen = engine.find("LevelSelection")->GetComponent<LevelSelection_Quarv>();
    ASSERT_EQ(screen->LevelButtons.size(), 20u);
    ASSERT_EQ(screen->LockImages.size(), 20u);
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        Button* button = screen->LevelButtons[static_cast<size_t>(n - 1)].get();
        ASSERT_TRUE(button);
        // The level's place in the gameplay scene: the beach for 1-10, the city for 11-15,
        // the islands for 16-20.
        GameObject* panel = n <= 10 ? screen->BeachLevels.get() : n <= 15 ? screen->CityLevels.get()
                                                                           : screen->IslandLevels.get();
        EXPECT_TRUE(isUnder(&button->gameObject(), panel));
        ASSERT_EQ(button->onClick.boundCalls.size(), 1u);
        const BoundCall& call = button->onClick.boundCalls[0];
        EXPECT_EQ(call.className + "." + call.operation, "LevelSelection_Quarv.SelectLevel");
        EXPECT_EQ(call.target.get(), screen);
        EXPECT_EQ(call.argument.asInt(), n);
        // Closed until the screen opens it, with its lock on it.
        EXPECT_FALSE(button->interactable);
        GameObject* lock = screen->LockImages[static_cast<size_t>(n - 1)].get();
        ASSERT_TRUE(lock);
        EXPECT_TRUE(isUnder(lock, &button->gameObject()));
        EXPECT_TRUE(lock->activeSelf());
    }
    EXPECT_TRUE(screen->MissionSelection->activeSelf());
    for (GameObject* p : {screen->BeachLevels.get(), screen->CityLevels.get(), screen->IslandLevels.get()})
        EXPECT_FALSE(p->activeSelf());
}

TEST_F(KillTargetScenes, FourAnimalsWithNamesThatNoOtherSavedKeyUses) {
    load("TruckSelection");
    auto* screen = engine.find("Selection")->GetComponent<TruckSelectionScript_Quarv>();
    ASSERT_EQ(screen->Trucks.size(), 4u);  // the gameplay scene honours "Bike" 0 to 3
    ASSERT_EQ(screen->UnlockPrice.size(), screen->Trucks.size());
    const std::set<std::string> gameKeys = {keys::Sounds, keys::Music, keys::TotalEarning, keys::Player,
                                            keys::Mode,   keys::Level, keys::Coins,        keys::Bike,
                                            keys::level,  keys::levelselected, keys::GameId, keys::ConsentAd};
    const std::regex composite("(UnlockedLevel|UnlockMode|Player|Materials)[0-9].*");
    std::set<std::string> names;
    for (size_t i = 0; i < screen->Trucks.size(); ++i) {
        const std::string name = screen->ownershipKey(static_cast<int>(i));
        SCOPED_TRACE(name);
        EXPECT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << "two animals share a name";
        EXPECT_EQ(gameKeys.count(name), 0u);
        EXPECT_FALSE(std::regex_match(name, composite));
        EXPECT_TRUE(isUnder(screen->Trucks[i].get(), screen->Animals.get()));
        // Model 0 on show, the others hidden; the dearer the animal, the later it comes.
        EXPECT_EQ(screen->Trucks[i]->activeSelf(), i == 0);
        if (i > 0) {
            EXPECT_GT(screen->UnlockPrice[i], screen->UnlockPrice[i - 1]);
        }
    }
    // The first layout: model 0 with the go-on control, no lock, price or left arrow.
    EXPECT_TRUE(screen->NextBtn->activeSelf());
    EXPECT_TRUE(screen->RightButton->activeSelf());
    for (GameObject* hidden : {screen->BuyBtn.get(), screen->LockImg.get(), screen->priceTag.get(),
                               screen->LeftButton.get(), screen->InsufficientCashDialogue.get(), screen->loading.get()})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name;
}

}  // namespace
}  // namespace sj
