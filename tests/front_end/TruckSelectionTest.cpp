// Animal selection: browsing with the lock, price and buttons it shows, buying with the
// "Coins" balance, and leaving by build order with the animal saved as "Bike".
#include <gtest/gtest.h>

#include "front_end/FrontEndClasses.h"
#include "front_end/TruckSelectionScript_Quarv.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TimeState.h"
#include "platform/core/ScreenWake.h"
#include "platform/store/Prefs.h"
#include "platform/store/SavedKeys.h"
#include "platform/ui/UiClasses.h"

namespace sj {
namespace {

// Each name does two jobs: it is the model's object name, used in lookup paths, and the saved key
// whose value 1 means the animal is owned. The order matches the indices of Trucks and
// UnlockPrice, so CrocB is animal 1 and costs 300.
constexpr const char* kNames[] = {"CrocA", "CrocB", "CrocC", "CrocD"};

// Each test gets its own key store and engine, but the current-store pointer, the time scale and
// the keep-awake flag are reached through static calls and outlive a single fixture. Members are
// destroyed in reverse order, so the engine goes before the keys.
class TruckSelection : public ::testing::Test {
protected:
    void SetUp() override {
        registerUiClasses();
        registerFrontEndClasses();
        SavedKeys::SetCurrent(&keys);
        // The order of these three calls is the build order the tests rely on: Before is 0, the
        // selection screen 1 and After 2. Leaving forward must land on 2 and going back on 0.
        engine.scenes().addScene("Before", [](Engine& e, ObjectTree& t) { root(e, t, "BeforeRoot"); });
        engine.scenes().addScene("TruckSelection", [](Engine& e, ObjectTree& t) { buildScreen(e, t); });
        engine.scenes().addScene("After", [](Engine& e, ObjectTree& t) { root(e, t, "AfterRoot"); });
    }
    // TearDown runs before the fixture's members are destroyed, so the current store is cleared
    // while keys still exists.
    void TearDown() override { SavedKeys::SetCurrent(nullptr); }

    // The raw pointer is taken before the move, because the owning pointer is empty afterwards.
    // The tree owns the object, and roots holds only a plain pointer to it.
    static GameObject* root(Engine& e, ObjectTree& t, const std::string& name) {
        auto o = e.makeDetachedObject(name);
        GameObject* raw = o.get();
        t.roots.push_back(raw);
        t.objects.push_back(std::move(o));
        return raw;
    }
    // Unlike root, this adds the object only to the owning list; its place in the hierarchy comes
    // from SetParent. The active flag is the object's own, whatever its parent's is.
    static GameObject* child(Engine& e, ObjectTree& t, GameObject* parent, const std::string& name, bool active) {
        auto o = e.makeDetachedObject(name);
        GameObject* raw = o.get();
        raw->transform().SetParent(&parent->transform(), false);
        raw->SetActive(active);
        t.objects.push_back(std::move(o));
        return raw;
    }
    // The layout a scene gives the screen: model 0 on show with the go-on control, no
    // lock, price or left browse control.
    static void buildScreen(Engine& e, ObjectTree& t) {
        GameObject* screen = root(e, t, "Screen");
        auto* s = screen->AddComponent<TruckSelectionScript_Quarv>();
        // The holder of the models starts switched off, so a test that finds it active knows the
        // screen itself turned it on.
        GameObject* animals = child(e, t, screen, "Animals", false);
        s->Animals = animals;
        for (int i = 0; i < 4; ++i) s->Trucks.push_back(child(e, t, animals, kNames[i], i == 0));
        s->UnlockPrice = {0, 300, 600, 1000};
        s->loading = child(e, t, screen, "Loading", false);
        s->LockImg = child(e, t, screen, "Lock", false);
        s->priceTag = child(e, t, screen, "PriceTag", false);
        s->LockInfo = child(e, t, screen, "Price", true)->AddComponent<Text>();
        s->NextBtn = child(e, t, screen, "Next", true);
        s->BuyBtn = child(e, t, screen, "Buy", false);
        s->LeftButton = child(e, t, screen, "Left", false);
        s->RightButton = child(e, t, screen, "Right", true);
        s->InsufficientCashDialogue = child(e, t, screen, "NoCash", false);
        s->CoinText = child(e, t, screen, "Coins", true)->AddComponent<Text>();
    }
    // Every call builds the scene anew, so the screen pointer is looked up again and one kept from
    // an earlier visit must not be used. The frame lets the screen's start-up work happen before a
    // test presses anything. Keys the start-up should see must be set before this call.
    void open() {
        ASSERT_EQ(engine.scenes().loadNow(1), "");
        engine.frame(0.02);
        screen = engine.find("Screen")->GetComponent<TruckSelectionScript_Quarv>();
    }
    // This reads the object's own flag and not whether its parents are active too.
    bool shown(const std::string& name) { return engine.find("Screen/" + name)->activeSelf(); }
    bool modelShown(int i) { return engine.find(std::string("Screen/Animals/") + kNames[i])->activeSelf(); }

    SavedKeys keys;
    Engine engine;
    TruckSelectionScript_Quarv* screen = nullptr;
};

TEST_F(TruckSelection, StartOwnsTheFirstAnimalRunsTheClockAndKeepsTheDisplayAwake) {
    ScreenWake::SetKeepAwake(false);
    Time::setTimeScale(0);  // reached from a paused level
    keys.SetInt("Coins", 70);
    open();
    EXPECT_EQ(keys.GetInt("CrocA"), 1);
    EXPECT_EQ(keys.GetInt("CrocB"), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(ScreenWake::KeepAwake());
    EXPECT_TRUE(engine.find("Screen/Animals")->activeSelf());
    EXPECT_EQ(screen->CoinText->text, "70");
    keys.SetInt("Coins", 270);  // a balance that changes shows on the next frame
    engine.frame(0.02);
    EXPECT_EQ(screen->CoinText->text, "270");
    ScreenWake::SetKeepAwake(false);
}

TEST_F(TruckSelection, OnlyTheAnimalOnShowTurnsAboutItsOwnThirdAxis) {
    open();
    Transform& shownModel = engine.find("Screen/Animals/CrocA")->transform();
    Transform& hidden = engine.find("Screen/Animals/CrocB")->transform();
    // A copy is needed here: shownModel refers to the live transform, which the frames below turn.
    Quaternion before = shownModel.localRotation();
    for (int i = 0; i < 50; ++i) engine.frame(0.02);
    // 50 frames of 0.2 degrees, about z: the forward axis stays where it was.
    EXPECT_NEAR(Quaternion::Angle(before, shownModel.localRotation()), 50 * 0.2f, 0.05f);
    EXPECT_NEAR(Vector3::Distance(shownModel.forward(), Vector3::forward()), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), hidden.localRotation()), 0.0f, 1e-4f);
}

TEST_F(TruckSelection, BrowsingShowsLockPriceAndButtonsForTheAnimalOnShow) {
    // Owning animal 2 in advance gives the walk one unlocked stop past the free animal. Its price
    // text still reads 600 Coins, since only the lock, price tag and buttons depend on ownership.
    keys.SetInt("CrocC", 1);  // bought earlier
    open();
    struct Step {
        bool right;
        int counter;
        bool locked;  // lock, price tag and buy shown; go-on hidden
        const char* price;
        bool left, rightShown;
    };
    const Step steps[] = {
        {true, 1, true, "300 Coins", true, true},  {true, 2, false, "600 Coins", true, true},
        {true, 3, true, "1000 Coins", true, false}, {true, 3, true, "1000 Coins", true, false},  // end: stays
        {false, 2, false, "600 Coins", true, true}, {false, 1, true, "300 Coins", true, true},
        {false, 0, false, "0 Coins", false, true},  {false, 0, false, "0 Coins", false, true},  // start: stays
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.right ? "right to " : "left to ") + std::to_string(s.counter));
        if (s.right)
            screen->RightClickMethod();
        else
            screen->LeftClickMethod();
        EXPECT_EQ(screen->counter, s.counter);
        // Checking all four models also catches an earlier one left on show beside the new one.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(modelShown(i), i == s.counter) << i;
        EXPECT_EQ(shown("Lock"), s.locked);
        EXPECT_EQ(shown("PriceTag"), s.locked);
        EXPECT_EQ(shown("Buy"), s.locked);
        EXPECT_EQ(shown("Next"), !s.locked);
        EXPECT_EQ(screen->LockInfo->text, s.price);
        EXPECT_EQ(shown("Left"), s.left);
        EXPECT_EQ(shown("Right"), s.rightShown);
    }
}

TEST_F(TruckSelection, BuyingPaysThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int coins;
        bool bought;
        int coinsAfter;
    };
    // The first two cases sit on either side of the price: exactly 300 buys and leaves 0, while
    // 299 is refused and stays whole. With 1250 the balance left is 1250 - 300 = 950.
    for (Case c : {Case{300, true, 0}, Case{299, false, 299}, Case{1250, true, 950}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.coins);
        // A new store for each case keeps a purchase from carrying over, as CrocB would already be
        // owned in the next one. It must be current before open, because the screen reads its keys
        // from there.
        SavedKeys fresh;
        SavedKeys::SetCurrent(&fresh);
        fresh.SetInt("Coins", c.coins);
        open();
        screen->RightClickMethod();  // animal 1, 300 coins
        screen->UnlockGun();
        EXPECT_EQ(fresh.GetInt("Coins"), c.coinsAfter);
        EXPECT_EQ(fresh.GetInt("CrocB"), c.bought ? 1 : 0);
        EXPECT_EQ(shown("NoCash"), !c.bought);
        EXPECT_EQ(shown("Lock"), !c.bought);
        EXPECT_EQ(shown("PriceTag"), !c.bought);
        EXPECT_EQ(shown("Buy"), !c.bought);
        EXPECT_EQ(shown("Next"), c.bought);
        // Bought is bought: another press charges nothing.
        screen->UnlockGun();
        // In the refused cases the second press is another failed attempt, so the balance must
        // hold there as well.
        EXPECT_EQ(fresh.GetInt("Coins"), c.coinsAfter);
        // The fixture's store is put back before fresh goes out of scope at the end of this pass.
        SavedKeys::SetCurrent(&keys);
    }
}

TEST_F(TruckSelection, TheNotEnoughCoinsDialogClosesByItselfAfterFiveSecondsOfGameTime) {
    open();
    screen->RightClickMethod();
    screen->UnlockGun();
    ASSERT_TRUE(shown("NoCash"));
    Time::setTimeScale(0);  // a frozen clock holds the dialog
    // These 300 frames would be 6 seconds on a running clock, enough to close the dialog.
    for (int i = 0; i < 300; ++i) engine.frame(0.02);
    EXPECT_TRUE(shown("NoCash"));
    Time::setTimeScale(1);
    // At 0.02 a frame, 245 frames make 4.9 seconds, just short of the limit; the 10 after them
    // bring it to 5.1.
    for (int i = 0; i < 245; ++i) engine.frame(0.02);
    EXPECT_TRUE(shown("NoCash"));
    for (int i = 0; i < 10; ++i) engine.frame(0.02);
    EXPECT_FALSE(shown("NoCash"));
    // Ok closes it at once.
    screen->UnlockGun();
    screen->Ok("Screen/NoCash");
    EXPECT_FALSE(shown("NoCash"));
}

TEST_F(TruckSelection, SelectingSavesTheAnimalAndGoesOnByBuildOrder) {
    keys.SetInt("CrocB", 1);
    keys.SetInt("CrocC", 1);
    open();
    screen->RightClickMethod();
    screen->RightClickMethod();
    screen->SelectButton();
    EXPECT_EQ(keys.GetInt("Bike"), 2);  // saved before the next scene is there
    EXPECT_FALSE(engine.find("Screen/Animals")->activeSelf());
    EXPECT_TRUE(shown("Loading"));
    // The button only asks for the change of scene; this frame carries it out, which is why the
    // checks above can still find the old screen's objects.
    engine.frame(0.02);
    EXPECT_EQ(engine.scenes().activeScene().name, "After");

    open();
    keys.SetInt("Bike", 2);
    screen->BackBtn();
    EXPECT_TRUE(shown("Loading"));
    engine.frame(0.02);
    EXPECT_EQ(engine.scenes().activeScene().name, "Before");
    // The reopened screen stands on animal 0, so a save on the way back would have turned this 2
    // into 0.
    EXPECT_EQ(keys.GetInt("Bike"), 2);  // going back chooses nothing
}

TEST_F(TruckSelection, EveryVisitStartsOnTheFirstAnimal) {
    open();
    screen->RightClickMethod();
    // The second visit is opened with animal 1 on show, so a counter carried over between visits
    // would be seen here.
    open();
    EXPECT_EQ(screen->counter, 0);
    EXPECT_TRUE(modelShown(0));
    EXPECT_FALSE(modelShown(1));
}

}  // namespace
}  // namespace sj
