// The shipped player-selection screen: the two animals, their prices, skins and the
// purchases paid from "TotalEarning".
#include <gtest/gtest.h>

#include "MenuSceneKit.h"
#include "front_end/PlayerSelection.h"
#include "platform/media/Camera.h"
#include "platform/media/SkinnedMeshRenderer.h"

namespace sj {
namespace {

// Drives the player-selection screen through its real controls and, where a control is hidden or
// disabled, through direct calls on the PlayerSelection component. A test first writes the saved
// keys it needs, then calls open(), because the screen reads them as it loads. It then taps or
// calls, lets frames pass, and checks panels, worn textures and the keys written back. The keys
// live in the fixture's MenuScene, so they survive a second open() within one test but not into
// the next test.
class PlayerSelectionScreen : public ::testing::Test {
protected:
    void open() {
        menu.load("PlayerSelection");
        screen = menu.controller<PlayerSelection>("PlayerSelection");
        ASSERT_NE(screen, nullptr);
    }
    float fieldOfView() { return menu.controller<Camera>("Main Camera")->fieldOfView; }
    // The skin texture the model of animal `n` wears now.
    std::string worn(int n) {
        // worn() may give nothing, which is reported as an empty name so that a comparison fails
        // instead of crashing.
        auto t = screen->TexturesList[static_cast<size_t>(n)].worn();
        return t ? t->name : "";
    }
    // Declared before menu, so the sink is in place while the screen kit is built and is removed
    // only after the kit is destroyed.
    test::MenuLog log;
    test::MenuScene menu;
    // Points into the loaded scene; each open() fetches it again.
    PlayerSelection* screen = nullptr;
};

TEST_F(PlayerSelectionScreen, AFreshStoreShowsAnimalZeroReadyToPlay) {
    open();
    EXPECT_EQ(menu.keys.GetInt("Player0"), 1);
    EXPECT_EQ(menu.keys.GetInt("Player0Color0"), 1);
    EXPECT_EQ(menu.keys.GetInt("Player1Color0"), 1);
    // HasKey tells a key that was never written from one holding 0: opening gives animal 1 its
    // first skin but does not touch its ownership.
    EXPECT_FALSE(menu.keys.HasKey("Player1"));
    EXPECT_EQ(PlayerSelection::activeObjectIdx, 0);
    EXPECT_TRUE(menu.shown("Players/Crocodile"));
    EXPECT_FALSE(menu.shown("Players/Crocodile2"));
    EXPECT_TRUE(menu.shown("Canvas/Play"));
    EXPECT_FALSE(menu.shown("Canvas/Lock"));
    EXPECT_FALSE(menu.interactable("Canvas/Previous"));
    EXPECT_EQ(fieldOfView(), 60);
    EXPECT_EQ(worn(0), "textures/croc_green");
}

TEST_F(PlayerSelectionScreen, SavedAnimalOneComesBackWithItsCameraAndSkin) {
    // "Player" is the animal last chosen, "Player1" says that animal 1 is owned, and "Materials1"
    // is the skin it wears, here number 2.
    menu.keys.SetInt("Player", 1);
    menu.keys.SetInt("Player1", 1);
    menu.keys.SetInt("Materials1", 2);
    open();
    EXPECT_EQ(PlayerSelection::activeObjectIdx, 1);
    EXPECT_TRUE(menu.shown("Players/Crocodile2"));
    EXPECT_TRUE(menu.shown("Canvas/Specs/Titan"));
    EXPECT_EQ(fieldOfView(), PlayerSelection::kAnimalOneFieldOfView);
    EXPECT_FALSE(menu.interactable("Canvas/Next"));
    EXPECT_TRUE(menu.interactable("Canvas/Previous"));
    EXPECT_EQ(worn(1), "textures/croc_albino");
    // No skin was saved for animal 0, so it keeps its first one: the skin number is held per
    // animal.
    EXPECT_EQ(worn(0), "textures/croc_green");
}

TEST_F(PlayerSelectionScreen, BrowsingStopsAtBothEndsAndKeepsTheCamera) {
    open();
    menu.tap("Canvas/Next");
    EXPECT_EQ(PlayerSelection::activeObjectIdx, 1);
    EXPECT_FALSE(menu.interactable("Canvas/Next"));
    EXPECT_TRUE(menu.shown("Canvas/Lock"));
    EXPECT_EQ(menu.text("Canvas/Pricebox/Price"), "1000");
    screen->NextPlayer();  // past the end: stays on the last animal
    EXPECT_EQ(PlayerSelection::activeObjectIdx, 1);
    EXPECT_EQ(screen->vehicleindex, 1);
    menu.tap("Canvas/Previous");
    // The tap already reached animal 0 and the control is now disabled, so a direct call is needed
    // to step past the start.
    screen->Previousplayer();
    EXPECT_EQ(PlayerSelection::activeObjectIdx, 0);
    EXPECT_EQ(screen->vehicleindex, 0);
    EXPECT_FALSE(menu.interactable("Canvas/Previous"));
    EXPECT_TRUE(menu.interactable("Canvas/Next"));
    EXPECT_EQ(fieldOfView(), 60);
}

TEST_F(PlayerSelectionScreen, BuyingAnimalOneNeedsItsWholePrice) {
    struct Case {
        int balance;
        bool bought;
        int after;
    };
    // The price is 1000: 999 is one coin short and stays whole, 1000 is just enough and leaves 0,
    // and 5000 leaves 4000.
    for (Case c : {Case{999, false, 999}, Case{1000, true, 0}, Case{5000, true, 4000}}) {
        SCOPED_TRACE(c.balance);
        menu.keys.SetInt("TotalEarning", c.balance);
        // The store outlives the reload, so ownership from the previous case has to be taken back
        // before the next one.
        menu.keys.SetInt("Player1", 0);
        open();
        menu.tap("Canvas/Next");
        menu.tap("Canvas/Buy");
        EXPECT_EQ(menu.keys.GetInt("Player1"), c.bought ? 1 : 0);
        EXPECT_EQ(menu.keys.GetInt("TotalEarning"), c.after);
        EXPECT_EQ(menu.shown("Canvas/InsufficientCash"), !c.bought);
        EXPECT_EQ(menu.shown("Canvas/Play"), c.bought);  // the lock clears on the next frame
    }
    // Buying animal 0 (always owned) is never a purchase.
    menu.keys.SetInt("TotalEarning", 5000);
    open();
    // The balance is far above the price of animal 1, so the panel cannot be explained by a lack
    // of coins, and the 5000 must stay untouched.
    screen->ShowDialogs();
    menu.frames(1);
    EXPECT_TRUE(menu.shown("Canvas/InsufficientCash"));
    EXPECT_EQ(menu.keys.GetInt("TotalEarning"), 5000);
}

TEST_F(PlayerSelectionScreen, PlayOnTheLockedAnimalBuysItAfterASecondAndStays) {
    menu.keys.SetInt("TotalEarning", 1000);
    open();
    screen->NextPlayer();
    screen->Play();  // the play control is hidden while locked; a bound call still plays
    // 0.9 and then 0.2 seconds fall on either side of the one-second delay: nothing is bought at
    // 0.9, and the purchase is done by 1.1.
    menu.run(0.9);
    EXPECT_EQ(menu.keys.GetInt("Player1"), 0);
    EXPECT_TRUE(menu.shown("Canvas/LoadingImage"));
    menu.run(0.2);
    EXPECT_EQ(menu.keys.GetInt("Player1"), 1);
    EXPECT_EQ(menu.keys.GetInt("TotalEarning"), 0);
    EXPECT_FALSE(menu.shown("Canvas/LoadingImage"));
    EXPECT_EQ(menu.scene(), "PlayerSelection");
    // The animal is now owned and its play control shown, so the same wait leads on to mode
    // selection and saves the choice in "Player".
    menu.tap("Canvas/Play");
    menu.run(1.1);
    EXPECT_EQ(menu.scene(), "Pl_ModeSelecton");
    EXPECT_EQ(menu.keys.GetInt("Player"), 1);
}

TEST_F(PlayerSelectionScreen, ASkinThatIsNotOwnedMustBeBoughtBeforePlaying) {
    menu.keys.SetInt("TotalEarning", 400);
    open();
    menu.tap("Canvas/SkinsButton");
    EXPECT_TRUE(menu.shown("Canvas/Skins/Panel0"));
    menu.tap("Canvas/Skins/Panel0/Skin2");  // 600 coins
    EXPECT_EQ(worn(0), "textures/croc_albino");
    EXPECT_TRUE(menu.shown("Canvas/Skins/TextureBuy"));
    EXPECT_EQ(menu.text("Canvas/Skins/TextureBuy/Price"), "600");
    EXPECT_FALSE(menu.interactable("Canvas/Play"));
    // Trying a skin on changes only the model; the choice is not saved until the skin is owned.
    EXPECT_FALSE(menu.keys.HasKey("Materials0"));
    // Too few coins: the skin worn before comes back and nothing is written.
    menu.tap("Canvas/Skins/TextureBuy");
    EXPECT_EQ(worn(0), "textures/croc_green");
    EXPECT_TRUE(menu.shown("Canvas/InsufficientCash"));
    EXPECT_FALSE(menu.keys.HasKey("Player0Color2"));
    EXPECT_EQ(menu.keys.GetInt("TotalEarning"), 400);
    menu.run(1.1);
    menu.tap("Canvas/InsufficientCash/Box/Close");
    // The owned skin 0 frees the play control again; skin 1 (300) is affordable.
    screen->ChangeTex(0);
    EXPECT_TRUE(menu.interactable("Canvas/Play"));
    EXPECT_EQ(menu.keys.GetInt("Materials0"), 0);
    screen->ColorButton();
    // Skin 1 is not owned either, so trying it on blocks play again until it is paid for.
    screen->ChangeTex(1);
    EXPECT_FALSE(menu.interactable("Canvas/Play"));
    // One purchase marks the skin as owned, saves it as the worn one and takes its price: 400 -
    // 300 = 100.
    screen->buyTexture();
    EXPECT_EQ(menu.keys.GetInt("Player0Color1"), 1);
    EXPECT_EQ(menu.keys.GetInt("Materials0"), 1);
    EXPECT_EQ(menu.keys.GetInt("TotalEarning"), 100);
    EXPECT_EQ(worn(0), "textures/croc_olive");
    EXPECT_TRUE(menu.interactable("Canvas/Play"));
}

TEST_F(PlayerSelectionScreen, EnableMenuTogglesAShownPanelAndClosesTheOthers) {
    open();
    screen->EnableMenu("Canvas/InsufficientCash");
    EXPECT_TRUE(menu.shown("Canvas/InsufficientCash"));
    screen->EnableMenu("Canvas/InsufficientCash");
    EXPECT_FALSE(menu.shown("Canvas/InsufficientCash"));
    screen->EnableMenu("Canvas/LoadingPanel");
    EXPECT_TRUE(menu.shown("Canvas/LoadingPanel"));
    EXPECT_FALSE(menu.shown("Canvas/Skins"));  // the selection panel gives way
    screen->EnableMenu("Canvas/Nowhere");       // a path that leads nowhere is logged
    // The log is not cleared in this test, so a count of one also shows that opening the screen
    // and switching panels logged no errors.
    EXPECT_EQ(log.errors.size(), 1u);
    menu.tap("Canvas/Back");  // covered by the loading panel: nothing happens
    EXPECT_EQ(menu.scene(), "PlayerSelection");
    // The second call on a shown panel hides it, which uncovers the Back control for the next tap.
    screen->EnableMenu("Canvas/LoadingPanel");
    menu.tap("Canvas/Back");
    EXPECT_EQ(menu.scene(), "Pl_mainmenu");
}

}  // namespace
}  // namespace sj
