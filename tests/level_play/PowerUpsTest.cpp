// The four power-ups: their effects and durations, the button lock, the 100 s recharge,
// and pause holding all of it.
#include <gtest/gtest.h>

#include "LevelPlayKit.h"
#include "level_play/TimerCount.h"
#include "platform/media/SkinnedMeshRenderer.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"

namespace sj::test {
namespace {

// Starts each power-up on a freshly built level, steps game time and checks what the handler
// changed and later put back. PowerUpScene wires buttons, gauges, countdown and crocodile parts
// into the level first and starts play last, so the handler begins with everything in place. A
// test then calls PowerUps with an index, lets time run to just before and just after a limit, and
// reads the handler's flags, the controller, the combat values, the crocodile and the buttons. No
// state is carried over through the scene, since every test or case builds its own.
class PowerUpScene {
public:
    PowerUpScene() {
        s.build();
        s.timer->timeToCompleteLevels = {1000, 1000};  // no run-out in these tests
        // The order is the index: PowerUps(i), PowerUpsbtn[i], buttons[i] and gauges[i] must all
        // mean the same power-up, so 0 is SpeedUp and 3 is PowerAttack.
        for (const char* name : {"SpeedUp", "BoostAttack", "Invisible", "PowerAttack"}) {
            GameObject* b = s.object(name, &s.canvas->transform());
            auto* button = b->AddComponent<Button>();
            Image* g = s.object("Gauge", &b->transform())->AddComponent<Image>();
            // A full gauge marks a button as ready; the end of a power-up unlocks only those whose
            // gauge is full.
            g->setFillAmount(1);
            s.handler->PowerUpsbtn.push_back(button);
            buttons.push_back(button);
            gauges.push_back(g);
        }
        // Three different durations, so a countdown or an end taken from the wrong power-up shows
        // up.
        s.handler->SpeedupTime = 7;
        s.handler->BoostAttackTime = 10;
        s.handler->invisibilityTime = 12;
        s.handler->InvisibleMat = std::make_shared<Material>();
        countdown = s.panel("Timer");
        countdownText = countdown->AddComponent<sj::Text>();
        countdown->AddComponent<TimerCount>();
        s.ui->Timer = countdown;
        croc = s.crocs[0];
        look = croc->AddComponent<SkinnedMeshRenderer>();
        // Kept so a test can check that the very same material object comes back after
        // invisibility.
        ownLook = std::make_shared<Material>();
        look->setSharedMaterial(ownLook);
        blast = croc->AddComponent<SphereCollider>();
        blast->isTrigger = true;
        // Off at the start, so finding it enabled later proves that the power attack switched it
        // on.
        blast->SetEnabled(false);
        // These differ from the values checked while a boost runs (8 for both speeds, 30 for the
        // damage), so both the change and its undoing can be seen.
        s.controllers[0]->runSpeed = 6;
        s.controllers[0]->moveSpeed = 4;
        s.combat[0]->Damage = 50;
        s.startPlaying();
        s.run(2.5);  // the first cover is over
    }
    bool locked(int i) const { return !buttons[static_cast<size_t>(i)]->interactable; }
    float gauge(int i) const { return gauges[static_cast<size_t>(i)]->fillAmount(); }

    // Declared first and so destroyed last: the raw pointers below are borrowed from objects made
    // through this scene and are not deleted here.
    LevelScene s;
    std::vector<Button*> buttons;
    std::vector<Image*> gauges;
    GameObject* countdown = nullptr;
    sj::Text* countdownText = nullptr;
    GameObject* croc = nullptr;
    SkinnedMeshRenderer* look = nullptr;
    std::shared_ptr<Material> ownLook;
    SphereCollider* blast = nullptr;
};

// Each timed power-up: its effect holds for its own time with the countdown from that
// time and every button locked; then the effect is undone, the other full buttons unlock
// and its own button recharges for 100 s.
TEST(PowerUps, EachRunsItsTimeLocksTheButtonsAndRechargesForAHundredSeconds) {
    struct Case {
        int index;
        float duration;
        const char* log;
    };
    for (const Case c : {Case{0, 7, "Speed up by 50%"}, Case{1, 10, "Attack power increased"},
                         Case{2, 12, "Invisibility Activated"}}) {
        // A new scene for each case, because the button used before would still be locked by its
        // recharge.
        PowerUpScene p;
        LogLines log;
        p.s.handler->PowerUps(c.index);
        EXPECT_EQ(p.s.handler->temp, c.index);
        EXPECT_EQ(log.count(c.log), 1);
        p.s.frames(1);
        ObjectiveHandler& h = *p.s.handler;
        // Checks the flag together with what it stands for, so a flag set without its effect
        // fails.
        auto effectOn = [&] {
            switch (c.index) {
                case 0: return h.isSpeedupActive && p.s.controllers[0]->runSpeed == 8 && p.s.controllers[0]->moveSpeed == 8;
                case 1: return h.isboostAttack && p.s.combat[0]->Damage == 30;
                default: return h.isInvisible && p.croc->tag == "Untagged" && p.look->sharedMaterial() == h.InvisibleMat;
            }
        };
        EXPECT_TRUE(effectOn()) << c.index;
        EXPECT_TRUE(p.countdown->activeSelf());
        EXPECT_EQ(p.countdownText->text, std::to_string(static_cast<int>(c.duration))) << c.index;
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(p.locked(i)) << i;
        EXPECT_EQ(p.gauge(c.index), 0);

        // Brackets the end: for 7 s this stops at 6.9 s plus the one frame above, and the next run
        // passes 7.1 s.
        p.s.run(c.duration - 0.1);
        EXPECT_TRUE(effectOn());
        p.s.run(0.2);
        EXPECT_FALSE(h.isSpeedupActive || h.isboostAttack || h.isInvisible);
        EXPECT_EQ(p.s.controllers[0]->runSpeed, 6);
        EXPECT_EQ(p.s.controllers[0]->moveSpeed, 4);
        EXPECT_EQ(p.s.combat[0]->Damage, 50);
        EXPECT_EQ(p.croc->tag, "Player");
        EXPECT_EQ(p.look->sharedMaterial(), p.ownLook);
        EXPECT_FALSE(p.countdown->activeSelf());
        for (int i = 0; i < 4; ++i) EXPECT_EQ(p.locked(i), i == c.index) << c.index << " button " << i;
        // Same order as the case indices 0 to 2; the power attack has its own test.
        const bool refilling[] = {h.refill_SU, h.refill_BA, h.refill_Inv};
        EXPECT_TRUE(refilling[c.index]);

        // About 0.1 s of recharge has already passed, so the gauge stands near 99.6 / 100; the 0.6
        // s after that carries it over 100 s, where it must stop at exactly 1.
        p.s.run(99.5);
        EXPECT_TRUE(p.locked(c.index));
        EXPECT_NEAR(p.gauge(c.index), 0.995f, 0.003f);
        p.s.run(0.6);
        EXPECT_EQ(p.gauge(c.index), 1);
        EXPECT_FALSE(p.locked(c.index));
    }
}

TEST(PowerUps, SpeedBoostPlaysTheWalkAtDoubleSpeed) {
    PowerUpScene p;
    // The static instance and its Person are set before the call, so the walk speed read below
    // belongs to this scene's crocodile.
    Human_Controller1::instance = p.s.controllers[0];
    p.s.controllers[0]->Person = p.croc->GetComponent<Animation>();
    p.s.handler->PowerUps(0);
    EXPECT_EQ((*p.s.controllers[0]->Person)["walk"].speed, 2);
    p.s.run(7.1);
    EXPECT_EQ((*p.s.controllers[0]->Person)["walk"].speed, 1);
}

// Three seconds whatever the scene's durations, with the player's sphere on and no
// countdown.
TEST(PowerUps, PowerAttackLastsThreeSecondsWithItsSphereAndNoCountdown) {
    PowerUpScene p;
    // With 30 s everywhere, an end at 3 s cannot have come from one of these fields.
    p.s.handler->SpeedupTime = p.s.handler->BoostAttackTime = p.s.handler->invisibilityTime = 30;
    LogLines log;
    p.s.handler->PowerUps(3);
    EXPECT_EQ(log.count("Power Attack"), 1);
    // No frame has run since the call, so the effect and the locks must be applied inside PowerUps
    // itself.
    EXPECT_TRUE(p.s.handler->isPowerAttack);
    EXPECT_TRUE(p.blast->enabled());
    EXPECT_EQ(p.croc->tag, "Untagged");
    EXPECT_FALSE(p.countdown->activeSelf());
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(p.locked(i));
    p.s.run(2.9);
    EXPECT_TRUE(p.s.handler->isPowerAttack);
    p.s.run(0.2);
    EXPECT_FALSE(p.s.handler->isPowerAttack);
    EXPECT_FALSE(p.blast->enabled());
    EXPECT_EQ(p.croc->tag, "Player");
    EXPECT_TRUE(p.s.handler->refill_PA);
    EXPECT_TRUE(p.locked(3));
    EXPECT_FALSE(p.locked(0));
}

TEST(PowerUps, PauseFreezesTheRunningPowerUpAndEveryRecharge) {
    PowerUpScene p;
    p.s.handler->PowerUps(3);
    p.s.run(3.1);  // the power attack is over; its gauge recharges
    p.s.handler->PowerUps(0);
    p.s.run(1);
    const float recharging = p.gauge(3);
    p.s.ui->PauseButton();
    // Far longer than the 6 s the speed boost has left, and enough to add 0.3 to the gauge if
    // pause did not hold them.
    p.s.run(30);
    EXPECT_TRUE(p.s.handler->isSpeedupActive);
    EXPECT_EQ(p.gauge(3), recharging);
    EXPECT_EQ(p.countdownText->text, "6");
    p.s.ui->ResumeButton();
    // With the 1 s before the pause this makes 7.1 s of play, just past the 7 s boost.
    p.s.run(6.1);
    EXPECT_FALSE(p.s.handler->isSpeedupActive);
    EXPECT_GT(p.gauge(3), recharging);
}

// A gauge that fills while another power-up runs unlocks at once; the end of the running
// one leaves the button used last as it is.
TEST(PowerUps, AButtonRefilledDuringAnotherPowerUpIsUsableAtOnce) {
    PowerUpScene p;
    p.s.handler->invisibilityTime = 200;
    p.gauges[1]->setFillAmount(0.99f);
    // Set by hand because no attack boost ran here; the missing 0.01 takes 1 s at a hundredth per
    // second, so 1.1 s fills it.
    p.s.handler->refill_BA = true;
    p.s.handler->PowerUps(2);
    EXPECT_TRUE(p.locked(1));
    p.s.run(1.1);
    EXPECT_FALSE(p.locked(1)) << "refilled while invisibility runs";
    EXPECT_TRUE(p.locked(0));
    p.s.handler->PowerUps(1);  // both run together now; each undoes only its own
    p.s.run(10.1);
    EXPECT_FALSE(p.s.handler->isboostAttack);
    EXPECT_EQ(p.s.combat[0]->Damage, 50);
    EXPECT_TRUE(p.s.handler->isInvisible);
    EXPECT_TRUE(p.locked(1)) << "the last one used stays locked";
    // The end of the boost unlocks this full button although invisibility is still running.
    EXPECT_FALSE(p.locked(0));
}

TEST(PowerUps, AnIndexOutsideTheFourPlaysTheEffectOnly) {
    PowerUpScene p;
    GameObject* effect = p.s.object("Sparkles", nullptr, false);
    p.s.handler->ParticleEffect = effect;
    p.s.handler->Player = p.croc;
    // Counted after the effect object exists, so the one extra root below is something the call
    // added.
    const size_t before = p.s.engine.roots().size();
    p.s.handler->PowerUps(7);
    EXPECT_EQ(p.s.handler->temp, 7);
    EXPECT_EQ(p.s.engine.roots().size(), before + 1);
    EXPECT_FALSE(p.s.handler->isSpeedupActive || p.s.handler->isboostAttack || p.s.handler->isInvisible ||
                 p.s.handler->isPowerAttack);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(p.locked(i));
}

}  // namespace
}  // namespace sj::test
