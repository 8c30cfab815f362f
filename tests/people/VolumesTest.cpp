// The volumes people and props carry, met through the physics as in a level: sensing
// volumes that scare a person, waypoint volumes that move one on, and the coins and
// boats the crocodile touches. Also the route settings a scene file must hold.
#include "PeopleKit.h"
#include "level_play/UiManager.h"
#include "people/NpcController.h"
#include "people/ScaredFindDirection.h"
#include "people/patrolling.h"
#include "people/stop.h"
#include "platform/core/SceneFileLoader.h"
#include "platform/packages/WaypointMover.h"
#include "platform/packages/WaypointPath.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/Prefs.h"
#include "platform/store/SavedKeys.h"
#include "platform/ui/Text.h"

namespace sj::test {
namespace {

// Makes a key store of its own current for the length of each test here, on top of the scene
// helpers of PeopleScene.
class Volumes : public PeopleScene {
protected:
    Volumes() { SavedKeys::SetCurrent(&keys); }
    // This body runs before `keys` and then the base's engine are destroyed, so the shared pointer
    // is cleared while the store it names still exists.
    ~Volumes() override { SavedKeys::SetCurrent(nullptr); }

    // A crocodile stand-in: a kinematic body with a capsule, moved by hand, far away.
    GameObject* crocodile(const std::string& tag = "Player") {
        GameObject* c = engine.createObject("Crocodile");
        c->tag = tag;
        // This start lies far outside the volumes built below, so a touch comes from the test's
        // own later move and not from where the body was created.
        c->transform().setPosition({-60, 0, -60});
        auto* rb = c->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        c->AddComponent<CapsuleCollider>()->center = {0, 0.6f, 0};
        return c;
    }
    static SphereCollider* sphere(GameObject* o, float radius) {
        // The collider is returned rather than the object, so a caller can go on through
        // `gameObject()` to add the script that reacts to the trigger.
        auto* s = o->AddComponent<SphereCollider>();
        s->isTrigger = true;
        s->radius = radius;
        return s;
    }
    SavedKeys keys;
};

// Each case puts a person at the origin with a volume behind it, checks that nothing happens while
// the crocodile is far off, then drops the crocodile into the volume. A scared person must both
// show the run pose and head for the far spot straight ahead.
TEST_F(Volumes, ASensingVolumeScaresItsPersonWhenTheCrocodileComesIn) {
    struct Case {
        const char* crocodileTag;
        const char* playerTag;
        bool named;  // the volume names its person; otherwise it serves the one above it
        bool scared;
    };
    // The person is scared when the crocodile's tag equals the volume's `PlayerTag`, whether or
    // not the volume names its person. "Untagged" against "Player" is the one mismatch.
    const Case cases[] = {
        {"Player", "Player", true, true},
        {"Player", "Player", false, true},
        {"Untagged", "Player", true, false},  // invisible: not tagged "Player"
        {"Enemy", "Enemy", true, true},       // a volume may listen for another tag
    };
    // Ground 300 wide reaches 150 from the origin on each side, so the expected flight spot at z =
    // 110 lies on it.
    ground(300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crocodileTag);
        auto* npc = person<NpcController>({0, 0, 0});
        npc->WayPoint.emplace_back(waypoint({20, 0, 20}));
        npc->patrolling = false;  // stands facing +z until scared
        GameObject* volume = engine.createObject("Behind", &npc->transform());
        // Centre 4 behind and radius 3 make the volume span z = -7 to -1, which leaves the
        // person's own position outside it.
        volume->transform().setLocalPosition({0, 0, -4});
        sphere(volume, 3);
        // The parent is still inactive, so the fields below are set before this component wakes
        // together with the person.
        auto* sense = volume->AddComponent<ScaredFindDirection>();
        if (c.named) sense->m_NpcController = npc;
        sense->RunDirection = ScaryDirection::Forward;
        sense->PlayerTag = c.playerTag;
        wake(npc);
        // The expected spot (0, 0, 110) is straight ahead only for a person facing +z, so the
        // facing is set again after the waking frame.
        npc->transform().setEulerAngles({0, 0, 0});
        GameObject* croc = crocodile(c.crocodileTag);
        frames(2);
        EXPECT_FALSE(pose(npc, "run"));
        // This is the centre of the volume, so the crocodile is well inside it. The two frames
        // that follow are 0.04 s, enough for fixed steps to notice the overlap.
        croc->transform().setPosition(npc->transform().position() + Vector3{0, 0, -4});
        frames(2);
        EXPECT_EQ(pose(npc, "run"), c.scared);
        // Comparing two booleans also checks the unscared case: that person must not have been
        // sent to the far spot either.
        EXPECT_EQ(flatDistance(agentOf(npc).destination(), {0, 0, 110}) < 0.3f, c.scared);
        Destroy(&npc->gameObject());
        Destroy(croc);
        // Lets the removals take effect before the next case puts a new person on the same spot.
        frames(1);
    }
}

TEST_F(Volumes, AWalkerOnItsRouteIsMovedOnByEachWaypointVolume) {
    ground(300);
    PeopleLog log;
    auto* npc = person<NpcController>({0, 0, 0});
    // As in the levels: the person has no body, its waypoint volumes carry a kinematic one.
    npc->gameObject().AddComponent<CapsuleCollider>()->center = {0, 0.9f, 0};
    // Three corners of a square with sides of 8. Volumes of radius 1 leave clear gaps between
    // them, so the walker is in one at a time.
    for (const Vector3& at : {Vector3{8, 0, 0}, Vector3{8, 0, 8}, Vector3{0, 0, 8}}) {
        GameObject* w = waypoint(at);
        auto* rb = w->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        sphere(w, 1)->gameObject().AddComponent<patrolling>();
        npc->WayPoint.emplace_back(w);
    }
    npc->patrolling = true;
    wake(npc);
    // Set after `wake` and before `StartPatrolling`, so the walk begins at waypoint 0 whatever the
    // first frame left in the index.
    npc->path = 0;
    npc->StartPatrolling();
    ASSERT_TRUE(pose(npc, "walk"));
    // A lap and a bit at 3 units a second: 0 -> 1 -> 2 -> back to 0.
    seconds(14);
    // 14 s at 3 units a second is up to 42 units, while start to 0, 1, 2 and back to 0 is about 8
    // + 8 + 8 + 11.3 = 35.3. The checks ask for at least one line because a further lap may repeat
    // it.
    EXPECT_GE(log.count("increase1"), 1);
    EXPECT_GE(log.count("increase2"), 1);
    EXPECT_GE(log.count("reset0"), 1);
}

TEST_F(Volumes, ACoinPaysOnceAndGoesAwayABoatHalts) {
    Prefs::SetInt("TotalEarning", 10);
    GameObject* hudObject = engine.createObject("Hud");
    hudObject->SetActive(false);  // the HUD's own frame work stays asleep
    auto* hud = hudObject->AddComponent<UiManager>();
    // An inactive object gets no Awake, so the test fills in the shared instance by hand.
    UiManager::instance = hud;
    GameObject* burst = engine.createObject("Burst");
    burst->SetActive(false);
    hud->Coins = burst;
    hud->Currencybar = engine.createObject("Bar");
    hud->currency = engine.createObject("Currency")->AddComponent<Text>();

    auto coin = [&](const Vector3& at) {
        GameObject* c = engine.createObject("Coin");
        c->tag = "coin";
        c->transform().setPosition(at);
        // The child sits 1 above its coin, so for the coin at (3, 0, 0) it is at (3, 1, 0), where
        // the burst is expected below.
        engine.createObject("Spark", &c->transform())->transform().setLocalPosition({0, 1, 0});
        sphere(c, 0.8f);
        c->AddComponent<stop>()->amount = 25;
        return c;
    };
    GameObject* first = coin({3, 0, 0});
    GameObject* croc = crocodile();
    frames(1);
    croc->transform().setPosition({3, 0, 0});
    frames(3);
    EXPECT_FALSE(first->activeSelf());
    // The crocodile stays in place for three frames, yet the total goes from 10 to 10 + 25 = 35
    // and not to 60.
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 35);
    EXPECT_EQ(hud->currency->text, "35");
    int bursts = 0;
    for (GameObject* root : engine.roots())
        if (root != burst && root->name.rfind("Burst", 0) == 0) {
            ++bursts;
            EXPECT_EQ(root->transform().position(), Vector3(3, 1, 0));
        }
    EXPECT_EQ(bursts, 1);

    // Without a currency bar the coin still bursts and goes, but pays nothing.
    hud->Currencybar = nullptr;
    GameObject* second = coin({6, 0, 0});
    frames(1);
    croc->transform().setPosition({6, 0, 0});
    frames(3);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(Prefs::GetInt("TotalEarning"), 35);

    // A boat on its path halts where it is when touched.
    GameObject* route = engine.createObject("Route");
    auto* path = route->AddComponent<WaypointPath>();
    for (float x : {20.0f, 60.0f}) engine.createObject("P", &route->transform())->transform().setPosition({x, 0, 0});
    GameObject* boat = engine.createObject("Boat");
    boat->tag = "Boats";
    boat->transform().setPosition({20, 0, 0});
    sphere(boat, 1.5f);
    auto* mover = boat->AddComponent<WaypointMover>();
    mover->speed = 2;
    mover->SetPath(path);
    boat->AddComponent<stop>();
    // At speed 2 the boat covers about 2 of the route's 40 units, so it is under way and not yet
    // at the end when it is touched.
    seconds(1);
    ASSERT_TRUE(mover->isMoving());
    croc->transform().setPosition(boat->transform().position());
    frames(2);
    EXPECT_TRUE(mover->isStopped());
    // Taken after the halt. A boat still moving would be about 2 units further on after the next
    // second, so exact equality is a fair check.
    const Vector3 halted = boat->transform().position();
    seconds(1);
    EXPECT_EQ(boat->transform().position(), halted);
}

TEST(RouteSettings, AScenePersonWithAnUnwalkableRouteIsRefusedWhenTheFileLoads) {
    registerPeopleTestClasses();
    struct Case {
        const char* waypoints;
        bool random;
        bool refused;
    };
    // An empty route is refused in either mode. A random route needs two waypoints, while a route
    // walked in order may have just one.
    const Case cases[] = {
        {"[]", false, true},
        {"[]", true, true},
        {R"(["A"])", true, true},
        {R"(["A"])", false, false},
        {R"(["A", "B"])", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.waypoints) + (c.random ? " random" : " in order"));
        Engine engine;
        const std::string text = std::string(R"({"objects": [ {"name": "A"}, {"name": "B"},
            {"name": "Town", "children": [ {"name": "Walker", "components": [
              {"class": "NpcController", "patrolling": true, "RandomPath": )") +
                                 (c.random ? "true" : "false") + R"(, "WayPoint": )" + c.waypoints + "} ] } ] } ] }";
        ObjectTree tree;
        const auto errors = SceneFileLoader(engine).loadText(text, "town.json", tree);
        if (!c.refused) {
            // The message after `<<` is evaluated only when the check fails, so `front()` is not
            // called on an empty list.
            EXPECT_TRUE(errors.empty()) << errors.front();
            continue;
        }
        // Stops the test here on any other count, because the next line reads the first error.
        ASSERT_EQ(errors.size(), 1u);
        // Checks just the start of the message: the file, the object's path through its parent,
        // the class and the field. The wording after that may change freely.
        EXPECT_EQ(errors[0].rfind("town.json: Town/Walker: NpcController: WayPoint: ", 0), 0u) << errors[0];
    }
}

}  // namespace
}  // namespace sj::test
