/*
 * Puts the waypoint mover and the spline mover through the same tests, since both are driven
 * through PathMover. The fixture lays out a route, adds the mover under test to a walker and
 * records each waypoint the mover reports, together with the place where the walker then stood.
 * Tests set the loop mode, hand over the route with SetPath and run frames until enough waypoints
 * have been reported. Most frames last 0.05 s at speed 4, which makes 0.2 units a frame. A last
 * test outside the fixture compares how sharply the two kinds turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/packages/SplineMover.h"
#include "platform/packages/WaypointMover.h"

namespace sj {
namespace {

using MoverFactory = std::function<PathMover*(GameObject&)>;

// One parameter of the suite: add attaches the mover to an object, and name both labels the tests
// and lets a test treat one kind differently.
struct MoverKind {
    std::string name;
    MoverFactory add;
};

// GoogleTest finds this overload through the argument's namespace and prints the name in messages
// instead of the raw bytes of the struct.
void PrintTo(const MoverKind& k, std::ostream* os) { *os << k.name; }

// A route of three waypoints around a corner, and a walker that stands 4 units before it.
class Mover : public ::testing::TestWithParam<MoverKind> {
protected:
    void SetUp() override {
        GameObject* route = engine.createObject("Route");
        path = route->AddComponent<WaypointPath>();
        // The waypoints become children of the route in this order, and the path's own list stays
        // empty, so the order of creation is the order of the route.
        const Vector3 at[] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};
        const char* names[] = {"W0", "W1", "W2"};
        for (int i = 0; i < 3; ++i)
            engine.createObject(names[i], &route->transform())->transform().setPosition(at[i]);
        walker = engine.createObject("Walker");
        walker->transform().setPosition({0, 0, -4});
        mover = GetParam().add(*walker);
        mover->speed = 4;
        // The position is taken inside the call, because the walker may already have moved on by
        // the time the frame ends.
        mover->onWaypointReached = [this](int w) {
            reached.push_back(w);
            reachedAt.push_back(walker->transform().position());
        };
    }
    // Stops as soon as count waypoints are reported; the cap keeps a mover that never arrives from
    // running forever. The caller still has to check reached, since running out of frames is not
    // reported.
    void runUntil(size_t count, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && reached.size() < count; ++i) engine.frame(0.05);
    }
    // The index is not checked, so it must be one of the route's waypoints.
    Vector3 waypoint(int i) const { return path->positions()[static_cast<size_t>(i)]; }

    // The engine owns the objects, and the pointers below merely refer to them. The fixture never
    // deletes them.
    Engine engine;
    WaypointPath* path = nullptr;
    GameObject* walker = nullptr;
    PathMover* mover = nullptr;
    std::vector<int> reached;
    std::vector<Vector3> reachedAt;
};

TEST_P(Mover, VisitsTheWaypointsInOrderForEachLoopMode) {
    struct Case {
        PathLoopMode mode;
        std::vector<int> order;
    };
    // Loop goes from the last waypoint straight back to 0. PingPong turns round there without
    // reporting it twice, so 2 is followed by 1, and 0 again by 1.
    for (const Case& c : {Case{PathLoopMode::Once, {0, 1, 2}}, Case{PathLoopMode::Loop, {0, 1, 2, 0, 1}},
                          Case{PathLoopMode::PingPong, {0, 1, 2, 1, 0, 1}}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Both lists are cleared together because their entries belong in pairs.
        reached.clear();
        reachedAt.clear();
        walker->transform().setPosition({0, 0, -4});
        mover->loopMode = c.mode;
        // The previous mode may have left the mover under way; setting the route again must start
        // it over at waypoint 0.
        mover->SetPath(path);
        runUntil(c.order.size());
        // Has to stop the test on a mismatch, as the loop below uses the reported numbers as
        // indices.
        ASSERT_EQ(reached, c.order);
        for (size_t i = 0; i < reached.size(); ++i)
            EXPECT_LT(Vector3::Distance(reachedAt[i], waypoint(reached[i])), 1e-4f) << i;
    }
    // A route that is walked once ends on its last waypoint and stays there.
    mover->loopMode = PathLoopMode::Once;
    mover->SetPath(path);
    reached.clear();
    runUntil(3);
    // One more second, in which a mover that had not ended its route would travel 4 units.
    for (int i = 0; i < 20; ++i) engine.frame(0.05);
    EXPECT_FALSE(mover->isMoving());
    EXPECT_LT(Vector3::Distance(walker->transform().position(), waypoint(2)), 1e-4f);
}

TEST_P(Mover, StopHaltsWhereItIsAndResumeGoesOn) {
    mover->loopMode = PathLoopMode::Once;
    mover->SetPath(path);
    runUntil(1);
    // Ten frames bring it about 2 units past waypoint 0, so it is halted between two waypoints and
    // not on one.
    for (int i = 0; i < 10; ++i) engine.frame(0.05);
    const int heading = mover->targetWaypoint();
    EXPECT_EQ(heading, 1);

    mover->Stop();
    const Vector3 halted = walker->transform().position();
    for (int i = 0; i < 40; ++i) engine.frame(0.05);
    EXPECT_EQ(walker->transform().position(), halted);
    EXPECT_TRUE(mover->isStopped());
    EXPECT_EQ(reached, (std::vector<int>{0}));

    mover->Resume();
    engine.frame(0.05);
    // The halt lasted 40 frames, or 2 s. A mover that made up for that time would jump by some 8
    // units here.
    const float step = Vector3::Distance(walker->transform().position(), halted);
    EXPECT_NEAR(step, 0.2f, 1e-3f);  // one frame at speed 4, from the spot where it halted
    EXPECT_EQ(mover->targetWaypoint(), heading);
    runUntil(3);
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
}

TEST_P(Mover, PauseFreezesItAndAHookMayStopItOnAWaypoint) {
    // Replaces the fixture's hook, so reachedAt stays empty in this test.
    mover->onWaypointReached = [this](int w) {
        reached.push_back(w);
        // Stop is called from within the mover's own step. The mover must heed it before spending
        // what is left of the frame's distance, or it would end up past the pier.
        if (w == 1) mover->Stop();  // a boat that halts at the pier
    };
    mover->SetPath(path);
    // A quarter of a second covers 1 of the 4 units to waypoint 0, so the pause catches it in
    // motion.
    for (int i = 0; i < 5; ++i) engine.frame(0.05);
    const Vector3 before = walker->transform().position();
    engine.time().setTimeScale(0);
    for (int i = 0; i < 20; ++i) engine.frame(0.05);
    EXPECT_EQ(walker->transform().position(), before);
    engine.time().setTimeScale(1);
    runUntil(2);
    for (int i = 0; i < 40; ++i) engine.frame(0.05);
    EXPECT_EQ(reached, (std::vector<int>{0, 1}));
    EXPECT_LT(Vector3::Distance(walker->transform().position(), waypoint(1)), 1e-4f);
}

TEST_P(Mover, ACopyGivenItsRouteBeforeItIsPlacedStartsFromWhereItStandsWhenActive) {
    walker->SetActive(false);
    mover->loopMode = PathLoopMode::Once;
    mover->SetPath(path);
    // Moving the walker after SetPath halves its distance to waypoint 0. A start point remembered
    // from SetPath would still be the old one, 4 units away.
    walker->transform().setPosition({0, 0, -2});  // placed at its spawn point afterwards
    walker->SetActive(true);
    int frames = 0;
    while (reached.empty() && frames < 100) {
        engine.frame(0.05);
        ++frames;
    }
    ASSERT_EQ(reached, (std::vector<int>{0}));
    if (GetParam().name == "WaypointMover") {
        // 2 units at 0.2 a frame take 10 frames, where the old place would need 20. One frame of
        // slack covers rounding.
        EXPECT_NEAR(frames, 10, 1);  // 2 units at 4 per second
    }
    EXPECT_GT(frames, 8);  // not from where it stood when the route was set
}

TEST_P(Mover, ARouteOfOneSpotDoesNotHang) {
    GameObject* spot = engine.createObject("Spot");
    auto* still = spot->AddComponent<WaypointPath>();
    engine.createObject("A", &spot->transform());
    // Both children stay where they were created, on the same spot, so each leg of the loop has
    // length zero. A mover that keeps going until its distance is used up would never get out of
    // the frame.
    engine.createObject("B", &spot->transform());
    walker->transform().setPosition({0, 0, 0});
    mover->loopMode = PathLoopMode::Loop;
    mover->SetPath(still);
    for (int i = 0; i < 3; ++i) engine.frame(0.05);  // returns at all
    // Allows four reports a frame on average over the three frames, so passing waypoints without
    // moving has to be bounded.
    EXPECT_LE(reached.size(), 3u * 4u);
    EXPECT_EQ(walker->transform().position(), Vector3::zero());
}

TEST_P(Mover, AnEmptyOrRemovedRouteStopsQuietly) {
    GameObject* empty = engine.createObject("Empty");
    // This path has neither children nor a list, so there is no waypoint to head for.
    mover->SetPath(empty->AddComponent<WaypointPath>());
    engine.frame(0.05);
    EXPECT_FALSE(mover->isMoving());

    mover->SetPath(path);
    engine.frame(0.05);
    ASSERT_TRUE(mover->isMoving());
    // The route disappears while the mover is using it. The fixture's path pointer must not be
    // used from here on.
    Destroy(&path->gameObject());
    for (int i = 0; i < 5; ++i) engine.frame(0.05);
    EXPECT_FALSE(mover->isMoving());
}

// Runs every test of the fixture once for each kind. The last argument makes the kind's name part
// of the test name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Mover,
    ::testing::Values(MoverKind{"WaypointMover", [](GameObject& o) -> PathMover* { return o.AddComponent<WaypointMover>(); }},
                      MoverKind{"SplineMover", [](GameObject& o) -> PathMover* { return o.AddComponent<SplineMover>(); }}),
    [](const ::testing::TestParamInfo<MoverKind>& kind) { return kind.param.name; });

// Largest change of heading between two frames while walking the route once.
float sharpestTurn(Engine& engine, GameObject& walker) {
    float sharpest = 0;
    Vector3 last = walker.transform().position(), lastStep;
    // 400 frames are 20 s, or 80 units at speed 4, well beyond the length of the route. The frames
    // after the arrival bring no movement and are skipped below.
    for (int i = 0; i < 400; ++i) {
        engine.frame(0.05);
        const Vector3 now = walker.transform().position();
        const Vector3 step = now - last;
        // A step of almost no length has no usable direction, so neither side of the comparison
        // may be one.
        if (step.magnitude() > 1e-4f && lastStep.magnitude() > 1e-4f) {
            float c = Vector3::Dot(step.normalized(), lastStep.normalized());
            // Rounding can push the product of two unit vectors slightly past 1, where acos
            // returns NaN.
            sharpest = std::max(sharpest, std::acos(Mathf::Clamp(c, -1.0f, 1.0f)) * Mathf::Rad2Deg);
        }
        // Keeps the last real step, so a turn made after standing still for a moment is still
        // measured against the heading before it.
        if (step.magnitude() > 1e-4f) lastStep = step;
        last = now;
    }
    return sharpest;
}

TEST(MoverKinds, TheSplineRoundsCornersTheWaypointMoverTurnsThemAndBothFaceAhead) {
    float turns[2];
    for (int kind = 0; kind < 2; ++kind) {
        // A fresh engine for each kind, so the second walker meets the same conditions as the
        // first.
        Engine engine;
        GameObject* route = engine.createObject("Route");
        auto* path = route->AddComponent<WaypointPath>();
        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{10, 0, 0}, Vector3{10, 0, 10}}) {
            GameObject* w = engine.createObject("W");
            w->transform().setPosition(p);
            path->waypoints.push_back(&w->transform());  // an explicit list instead of children
        }
        GameObject* walker = engine.createObject("Walker");
        // The two branches yield different pointer types, and the conditional needs a common one;
        // casting the first lets the second convert to it.
        PathMover* mover = kind == 0 ? static_cast<PathMover*>(walker->AddComponent<WaypointMover>())
                                     : walker->AddComponent<SplineMover>();
        mover->loopMode = PathLoopMode::Once;
        mover->speed = 4;
        mover->SetPath(path);
        // 25 frames of 0.2 units make 5 of the 10 to the corner, so the turn still lies ahead when
        // sharpestTurn begins to measure.
        for (int i = 0; i < 25; ++i) engine.frame(0.05);  // half way towards (10, 0, 0)
        const Vector3 ahead = walker->transform().forward();
        EXPECT_GT(ahead.x, 0.9f) << kind;
        EXPECT_NEAR(ahead.y, 0, 1e-5f) << kind;
        turns[kind] = sharpestTurn(engine, *walker);
    }
    EXPECT_GT(turns[0], 80);  // a right-angled corner
    EXPECT_LT(turns[1], 20);  // eased over many frames
}

}  // namespace
}  // namespace sj
