// What the bot does with the buttons on screen: it presses the panel buttons that hold up
// play before anything else (and not before the level's first frames are up), fires the
// strongest power-up it has at a fighting animal close by, bites one that is closer
// still, takes the speed boost only for a long chase with nothing about that fights, and
// leaves a finger's pause between taps.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "playtest/LevelView.h"
#include "playtest/PlayerControls.h"
#include "playtest/PlaytestBot.h"
#include "playtest/SceneEyes.h"

namespace sj {
namespace {

// Runs the bot one frame at a time between a scripted level and recorded fingers, on a real
// engine, canvas and event system. ScriptedLevel answers from fields the tests set, and Fingers
// notes the axes and taps without passing them on, so a tap never closes a panel or uses up a
// button; the tests change those themselves. tapsOver calls the bot for a range of frames and
// turns the tap points back into button names. The bot remembers its last tap from call to call,
// so frame numbers within a test must rise.
class ScriptedLevel : public LevelView {
public:
    bool isPlaying = true;
    std::vector<LevelTarget> goals;
    std::vector<ButtonWish> wishes;
    GameObject* crocodile = nullptr;

    bool playing() const override { return isPlaying; }
    bool goalReached() const override { return false; }
    bool finished() const override { return false; }
    bool lost() const override { return false; }
    std::string lossReason() const override { return {}; }
    std::vector<LevelTarget> targets() const override { return goals; }
    GameObject* player() const override { return crocodile; }
    std::vector<ButtonWish> buttonsToPress() const override { return wishes; }
    std::optional<float> limit() const override { return std::nullopt; }
    int kills() const override { return 0; }
    std::string coinKey() const override { return "Coins"; }
};

// Keeps the latest value of the two axes by name and ignores others, drops key presses, and
// collects taps until tapsOver clears them.
class Fingers : public PlayerControls {
public:
    std::vector<Vector2> taps;
    float horizontal = 0, vertical = 0;
    void setAxis(const std::string& name, float value) override {
        if (name == "Horizontal") horizontal = value;
        if (name == "Vertical") vertical = value;
    }
    void pressKey(const std::string&) override {}
    void tapAt(const Vector2& p) override { taps.push_back(p); }
};

class BotButtons : public ::testing::Test {
protected:
    // Members are built in the order they are declared, and later ones use earlier ones: the
    // engine makes the objects, mission is the parent of ok, and the bot takes eyes, level and
    // fingers. Reordering them would hand out objects that are not yet built.
    Engine engine;
    UiEventSystem ui{engine};
    GameObject* canvas = engine.createObject("Canvas");
    GameObject* croc = engine.createObject("Crocodile");
    GameObject* mission = element(canvas, "MissionPanel", {0, 0}, {600, 400});
    GameObject* ok = button(mission, "Ok", {0, -120}, "ObjectiveHandler.CloseAllTutorials");
    // The place in the array equals the argument of the button's PowerUps call, so usable(3,
    // false) switches off PowerAttack.
    GameObject* powerUp[4] = {button(canvas, "SpeedUp", {-300, -250}, "ObjectiveHandler.PowerUps", 0),
                              button(canvas, "BoostAttack", {-100, -250}, "ObjectiveHandler.PowerUps", 1),
                              button(canvas, "Invisible", {100, -250}, "ObjectiveHandler.PowerUps", 2),
                              button(canvas, "PowerAttack", {300, -250}, "ObjectiveHandler.PowerUps", 3)};
    GameObject* bite = button(canvas, "Bite", {500, -250}, "UiManager.Attack");
    GameObject* fighter = engine.createObject("Boar");
    GameObject* victim = engine.createObject("Walker");
    ScriptedLevel level;
    Fingers fingers;
    SceneEyes eyes{engine, ui};
    PlaytestBot bot{eyes, level, fingers};

    void SetUp() override {
        canvas->AddComponent<Canvas>();
        fighter->tag = "AnimalAI";
        fighter->SetActive(false);
        mission->SetActive(false);
        level.crocodile = croc;
        // This wish stands in every test, even while the mission panel is hidden, so the bot has
        // to notice for itself whether there is such a button to press.
        level.wishes = {{nullptr, "ObjectiveHandler.CloseAllTutorials"}};
        goal({0, 0, 10});
        // One engine frame runs after the scene is complete and before the bot first looks at it.
        engine.frame(1.0 / 30);
    }
    GameObject* element(GameObject* parent, const char* name, Vector2 at, Vector2 size) {
        GameObject* o = engine.createObject(name, &parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->setAnchoredPosition(at);
        o->AddComponent<Image>();
        return o;
    }
    GameObject* button(GameObject* parent, const char* name, Vector2 at, const std::string& call,
                       std::optional<int> arg = std::nullopt) {
        GameObject* o = element(parent, name, at, {120, 80});
        auto* b = o->AddComponent<Button>();
        BoundCall c;
        // Splits at the first dot: "UiManager.Attack" becomes class "UiManager" and operation
        // "Attack". A call without an argument leaves it unset instead of passing 0.
        c.className = call.substr(0, call.find('.'));
        c.operation = call.substr(call.find('.') + 1);
        if (arg) c.argument = DataValue(*arg);
        b->onClick.boundCalls.push_back(c);
        return o;
    }
    // Moves the victim and replaces the target list together, so that the object and the reported
    // position agree.
    void goal(const Vector3& at) {
        victim->transform().setPosition(at);
        level.goals = {{victim, at}};
    }
    void usable(int which, bool on) { powerUp[which]->GetComponent<Button>()->interactable = on; }
    // The button the bot's taps of frames [from, to) landed on, in order.
    std::vector<std::string> tapsOver(long long from, long long to) {
        // Clearing first limits the answer to the frames asked for; tapsOver(3, 4) plays frame 3
        // alone. Time is derived from the frame number at 30 frames a second. Points are looked up
        // after the last frame, against the buttons as they stand then, and one that hits none is
        // listed as "nothing".
        fingers.taps.clear();
        for (long long f = from; f < to; ++f) bot.act(f / 30.0, f);
        std::vector<std::string> names;
        for (const Vector2& p : fingers.taps) {
            GameObject* hit = ui.raycast(p);
            names.push_back(hit ? hit->name : "nothing");
        }
        return names;
    }
};

TEST_F(BotButtons, ClosesTheMissionStatementFirstAndStandsStillMeanwhile) {
    mission->SetActive(true);
    EXPECT_EQ(tapsOver(0, 3), std::vector<std::string>{}) << "no tap before the first frames are up";
    EXPECT_EQ(tapsOver(3, 4), std::vector<std::string>{"Ok"});
    EXPECT_EQ(fingers.vertical, 0);
    // Still showing (the tap has not landed yet): a finger's pause, then again.
    EXPECT_EQ(tapsOver(4, 7), std::vector<std::string>{});
    // The first tap fell on frame 3 and the panel is still up, so the next one is due four frames
    // later, on frame 7.
    EXPECT_EQ(tapsOver(7, 8), std::vector<std::string>{"Ok"});
    mission->SetActive(false);
    EXPECT_EQ(tapsOver(20, 21), std::vector<std::string>{});
    EXPECT_EQ(fingers.vertical, 1) << "the way to the target is clear: run";
}

TEST_F(BotButtons, FiresTheStrongestPowerUpItHasAtAFighterAndBitesOneClose) {
    struct Case {
        const char* what;
        Vector3 fighterAt;
        bool powerAttack, boost, invisibility;
        const char* tapped;
    };
    // Starts after the opening frames in which the bot does not tap. Each case plays one frame and
    // the next comes ten later, well beyond the four-frame pause, so an expected silence is not
    // caused by an earlier tap.
    long long frame = 10;
    // The crocodile is not moved, so distance comes from the fighter's place alone: from the
    // origin, {6, 0, 6} is about 8.5 away and {1, 0, 2} about 2.2. SpeedUp stays usable throughout
    // and must not be chosen in any case.
    for (const Case& c : {
             Case{"fighter far off: nothing", {0, 0, 30}, true, true, true, nullptr},
             Case{"fighter near: power attack", {6, 0, 6}, true, true, true, "PowerAttack"},
             Case{"power attack recharging: attack boost", {6, 0, 6}, false, true, true, "BoostAttack"},
             Case{"only invisibility left", {6, 0, 6}, false, false, true, "Invisible"},
             Case{"all spent, fighter out of reach: wait", {6, 0, 6}, false, false, false, nullptr},
             Case{"all spent, fighter close: bite", {1, 0, 2}, false, false, false, "Bite"},
         }) {
        fighter->SetActive(true);
        fighter->transform().setPosition(c.fighterAt);
        usable(3, c.powerAttack);
        usable(1, c.boost);
        usable(2, c.invisibility);
        std::vector<std::string> taps = tapsOver(frame, frame + 1);
        frame += 10;
        if (c.tapped)
            EXPECT_EQ(taps, std::vector<std::string>{c.tapped}) << c.what;
        else
            EXPECT_EQ(taps, std::vector<std::string>{}) << c.what;
    }
}

TEST_F(BotButtons, TakesTheSpeedBoostOnlyForALongChaseWithNothingThatFights) {
    // The distances 12 and 45 lie on either side of the bot's limit for a long chase without
    // fixing where exactly it is.
    goal({0, 0, 12});
    EXPECT_EQ(tapsOver(10, 11), std::vector<std::string>{}) << "a short chase";
    goal({0, 0, 45});
    EXPECT_EQ(tapsOver(20, 21), std::vector<std::string>{"SpeedUp"});
    // A fighter anywhere in the level keeps the boost for the fight (it locks the others).
    fighter->SetActive(true);
    // Farther off than the target at 45, so nearness is not what holds the boost back.
    fighter->transform().setPosition({0, 0, 80});
    EXPECT_EQ(tapsOver(30, 31), std::vector<std::string>{});
}

TEST_F(BotButtons, LeavesAFingersPauseBetweenTaps) {
    fighter->SetActive(true);
    fighter->transform().setPosition({1, 0, 2});
    usable(1, false);
    usable(2, false);
    usable(3, false);
    // The range ends before 22, which would be the next tap at a spacing of four. With the three
    // attack buttons switched off, the close fighter leaves the bite to be repeated.
    EXPECT_EQ(tapsOver(10, 22).size(), 3u) << "frames 10, 14 and 18";
}

}  // namespace
}  // namespace sj
