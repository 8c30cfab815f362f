// The crocodile's body trigger: water and beach, and the danger zones of people with a
// Controller or an NpcController; and the Controller's flight to the fixed points.
#include <algorithm>
#include <set>

#include "PeopleKit.h"
#include "creature/Human_Controller1.h"
#include "level_play/ObjectiveHandler.h"
#include "people/Controller.h"
#include "people/FlightPoints.h"
#include "people/NpcController.h"
#include "people/Trigger_Quarv.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace sj::test {
namespace {

// Checks how the trigger on the crocodile's body passes on what it touches: to its own controller
// for water and beach, and to the person above a danger zone. Tests call OnTriggerEnter and
// OnTriggerExit by hand, so no overlap has to be produced. On entry a zone merely sets a flag on a
// Controller, and that person's next frame turns the flag into a run; on exit the halt is
// immediate. An NpcController's zone leaves that flag alone. The last test checks the table of
// flight points that those runs draw from.
class BodyTrigger : public PeopleScene {
protected:
    void SetUp() override {
        ground(300);
        croc = engine.createObject("Crocodile");
        croc->tag = "Player";
        capsule = croc->AddComponent<CapsuleCollider>();
        // x and z get values of their own so that a test can tell a change of height from a
        // replaced centre.
        capsule->center = {0.25f, 0.6f, 0.5f};
        controller = croc->AddComponent<Human_Controller1>();
        GameObject* body = engine.createObject("Body", &croc->transform());
        body->tag = "Body";
        trigger = body->AddComponent<Trigger_Quarv>();
        trigger->BeachOffset = 0.6f;
        trigger->WaterOffset = 1.1f;
        water = volume("Water", "Water");
        beach = volume("Beach", "Beach");
        frames(1);
    }
    Collider* volume(const std::string& name, const std::string& tag) {
        GameObject* v = engine.createObject(name);
        v->tag = tag;
        auto* box = v->AddComponent<BoxCollider>();
        box->isTrigger = true;
        return box;
    }
    // A danger zone (tagged "people") as a direct child of `person`.
    Collider* zoneOf(Component* person) { return zoneOf(&person->gameObject()); }
    Collider* zoneOf(GameObject* person) {
        GameObject* z = engine.createObject("Zone", &person->transform());
        z->tag = "people";
        auto* sphere = z->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 6;
        return sphere;
    }
    // The handler's object is switched off before the component is added, so the handler does not
    // register itself, and the static instance is assigned by hand.
    void makeInvisible() {
        GameObject* level = engine.createObject("Level");
        level->SetActive(false);  // its own set-up stays asleep; only its flag is read
        auto* handler = level->AddComponent<ObjectiveHandler>();
        handler->isInvisible = true;
        ObjectiveHandler::instance = handler;
    }

    GameObject* croc = nullptr;
    CapsuleCollider* capsule = nullptr;
    Human_Controller1* controller = nullptr;
    Trigger_Quarv* trigger = nullptr;
    Collider* water = nullptr;
    Collider* beach = nullptr;
};

TEST_F(BodyTrigger, WaterAndBeachSwitchSwimmingAndReArmTheMovementSound) {
    struct Step {
        const char* what;
        bool enter;
        bool water;  // else the beach
        bool inWater;
        float centreY;
    };
    // Only leaving water brings the crocodile on land; a beach inside the water does not.
    const Step steps[] = {
        {"into the water", true, true, true, 1.1f},
        {"onto a beach in the water", true, false, true, 1.1f},
        {"off that beach", false, false, true, 1.1f},
        {"out of the water", false, true, false, 0.6f},
        {"onto the beach", true, false, false, 0.6f},
    };
    PeopleLog log;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Cleared before each step, so a true value afterwards comes from that step and not from
        // an earlier one.
        controller->SFX = false;
        Collider& other = *(s.water ? water : beach);
        s.enter ? trigger->OnTriggerEnter(other) : trigger->OnTriggerExit(other);
        EXPECT_EQ(controller->inWater, s.inWater);
        EXPECT_FLOAT_EQ(capsule->center.y, s.centreY);
        EXPECT_FLOAT_EQ(capsule->center.x, 0.25f);
        EXPECT_FLOAT_EQ(capsule->center.z, 0.5f);
        const bool rearms = s.enter || s.water;  // leaving a beach changes nothing
        EXPECT_EQ(controller->SFX, rearms);
    }
    // The five steps hold one entry into water and two onto a beach; the exits add no such lines.
    EXPECT_EQ(log.count("Inwater"), 1);
    EXPECT_EQ(log.count("Beach"), 2);
}

TEST_F(BodyTrigger, OnlyTheObjectTaggedBodyReacts) {
    trigger->gameObject().tag = "Untagged";
    trigger->OnTriggerEnter(*water);
    EXPECT_FALSE(controller->inWater);
    // Set by hand, because the refused entry left it false; an exit that was obeyed would clear
    // it.
    controller->inWater = true;
    trigger->OnTriggerExit(*water);
    EXPECT_TRUE(controller->inWater);
}

TEST_F(BodyTrigger, AControllerPersonRunsToAFlightPointAndHaltsWhenTheBodyLeaves) {
    auto* person = this->person<Controller>({5, 0, 5});
    Collider* zone = zoneOf(person);
    wake(person);
    ASSERT_TRUE(agentOf(person).isOnNavMesh());

    PeopleLog log;
    trigger->OnTriggerEnter(*zone);
    EXPECT_TRUE(person->isDangerAround);
    // The alarm is handled in the person's next frame, which clears the flag, so one touch gives
    // one run.
    frames(1);
    EXPECT_FALSE(person->isDangerAround);
    EXPECT_EQ(log.count("Trigger"), 1);
    EXPECT_EQ(log.count("running"), 1);
    EXPECT_TRUE(pose(person, "run"));
    EXPECT_FALSE(pose(person, "idle"));
    const Vector3 goal = agentOf(person).destination();
    bool atAFlightPoint = false;
    // One roll from each quarter of the table yields the four possible points. The draw is random,
    // so being within 0.3 of one of them is enough.
    for (int r : {1, 251, 501, 751}) atAFlightPoint |= flatDistance(goal, people::controllerFlightPoint(r)) < 0.3f;
    EXPECT_TRUE(atAFlightPoint) << goal.x << ", " << goal.z;
    seconds(1);
    const Vector3 moving = person->transform().position();
    EXPECT_GT(flatDistance(moving, {5, 0, 5}), 1);

    // Checked without a frame in between: the exit itself stops the agent and sets the idle pose.
    trigger->OnTriggerExit(*zone);
    EXPECT_TRUE(agentOf(person).isStopped);
    EXPECT_TRUE(pose(person, "idle"));
    EXPECT_FALSE(pose(person, "run"));

    // Alarmed again, it is resumed towards a fresh draw.
    trigger->OnTriggerEnter(*zone);
    frames(1);
    EXPECT_FALSE(agentOf(person).isStopped);
    EXPECT_TRUE(pose(person, "run"));
}

TEST_F(BodyTrigger, AControllerWithoutAReadyAgentStillShowsTheRunningPose) {
    auto* person = this->person<Controller>({5, 0, 5});
    wake(person);
    agentOf(person).Stop();
    person->SetEnabled(false);  // not ready: no new destination, no resume
    person->isDangerAround = true;
    // Called directly, since a disabled component gets no Update from the engine. The pose changes
    // although the agent stays stopped and has no path.
    person->Update();
    EXPECT_TRUE(agentOf(person).isStopped);
    EXPECT_FALSE(agentOf(person).hasPath());
    EXPECT_TRUE(pose(person, "run"));
}

TEST_F(BodyTrigger, ARouteWalkersZoneOnlyLogsOnEntryAndRedrawsItsWaypointOnExit) {
    auto* npc = person<NpcController>({5, 0, 5});
    for (int i = 0; i < 5; ++i) npc->WayPoint.emplace_back(waypoint({static_cast<float>(i * 4), 0, 20}));
    npc->patrolling = true;
    GameObject* inner = engine.createObject("Inner", &npc->transform());
    Collider* zone = zoneOf(inner);  // one level deeper: any parent counts
    wake(npc);
    PeopleLog log;
    trigger->OnTriggerEnter(*zone);
    EXPECT_EQ(log.count("NPC RUN"), 1);
    EXPECT_FALSE(npc->isDangerAround);
    std::set<int> drawn;
    // The redraw is random, so it is repeated. If the five were equally likely, 80 draws would
    // miss one with a chance of about 5 x 0.8^80, below one in ten million.
    for (int i = 0; i < 80; ++i) {
        trigger->OnTriggerExit(*zone);
        drawn.insert(npc->path);
    }
    EXPECT_EQ(log.count("NPC Patrol"), 80);
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4}));  // every waypoint, the last included
}

TEST_F(BodyTrigger, AnInvisibleCrocodileAlarmsNobodyButLeavingIsStillSeen) {
    auto* person = this->person<Controller>({5, 0, 5});
    Collider* zone = zoneOf(person);
    wake(person);
    makeInvisible();
    PeopleLog log;
    trigger->OnTriggerEnter(*zone);
    EXPECT_FALSE(person->isDangerAround);
    EXPECT_EQ(log.count("Trigger"), 0);
    // The ignored entry raised no alarm, so the flag is set by hand to show that leaving clears
    // it.
    person->isDangerAround = true;
    trigger->OnTriggerExit(*zone);
    EXPECT_FALSE(person->isDangerAround);
    EXPECT_TRUE(agentOf(person).isStopped);
    EXPECT_TRUE(pose(person, "idle"));
}

TEST_F(BodyTrigger, AZoneWithNobodyAboveItIsIgnored) {
    // The zone's parent carries neither kind of person, so the search upwards ends with nothing
    // found.
    GameObject* stray = engine.createObject("Stray");
    Collider* zone = zoneOf(stray);
    trigger->OnTriggerEnter(*zone);
    trigger->OnTriggerExit(*zone);
    SUCCEED();  // nothing to alarm, nothing read
}

TEST(FlightPoints, TheDrawPicksAQuarterOfTheTable) {
    struct Case {
        int r;
        Vector3 controller, killTarget;
    };
    // Both ends of each quarter are tried: 1-250, 251-500, 501-750 and 751-999. The two tables
    // differ in the second quarter alone: roll 251 gives (-35, 0, -30) for a Controller and (35,
    // 0, 0) for a kill target.
    const Case cases[] = {
        {1, {-140, 0, 0}, {-140, 0, 0}},      {250, {-140, 0, 0}, {-140, 0, 0}},
        {251, {-35, 0, -30}, {35, 0, 0}},     {500, {-35, 0, -30}, {35, 0, 0}},
        {501, {15, 0, -30}, {15, 0, -30}},    {750, {15, 0, -30}, {15, 0, -30}},
        {751, {-100, 0, -30}, {-100, 0, -30}}, {999, {-100, 0, -30}, {-100, 0, -30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(people::controllerFlightPoint(c.r), c.controller);
        EXPECT_EQ(people::killTargetFlightPoint(c.r), c.killTarget);
    }
    // The start values lie outside the range 1 to 999, so the first draw replaces both.
    int low = 1000, high = 0;
    for (int i = 0; i < 5000; ++i) {
        const int r = people::drawFlightRoll();
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 999);
}

}  // namespace
}  // namespace sj::test
