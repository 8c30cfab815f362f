/*
 * Drives coroutines through the engine in simulated frames and compares what they append to a log
 * with the exact sequence expected. A test starts a routine on the fixture's Recorder, advances
 * time with frames() and reads the log in between. One frame is 0.02 s, so a wait of 0.1 s ends in
 * the fifth frame after the start.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace sj::test {
namespace {

class Routines : public RecorderFixture {
protected:
    // Routines hold this by reference and append to it whenever they resume, so it has to outlive
    // them.
    std::vector<std::string> log;
};

Routine steps(std::vector<std::string>& log, float wait) {
    log.push_back("first");
    co_await WaitForSeconds{wait};
    log.push_back("second");
}

TEST_F(Routines, FirstPassRunsInsideTheStartCall) {
    rec->StartCoroutine("S", steps(log, 0.1f));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    frames(4);
    EXPECT_EQ(log.size(), 1u);
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Routines, StopByNameStopsEveryInstanceOfThatNameOnly) {
    rec->StartCoroutine("Counting");
    rec->StartCoroutine("Counting");
    rec->StartCoroutine("Other", steps(log, 0.5f));
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "r.Count"), 2);
    rec->StopCoroutine("Counting");
    // 100 frames are 2 s, time for more "r.Count" entries if a Counting instance had survived, and
    // enough for the 0.5 s wait of "Other" to end.
    frames(100);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "r.Count"), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Routines, DeactivationStopsRoutinesAndInactiveObjectsCannotStartThem) {
    rec->StartCoroutine("S", steps(log, 0.1f));
    obj->SetActive(false);
    obj->SetActive(true);
    frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    obj->SetActive(false);
    // The routine object is built before the call is refused, yet "first" is not logged again: a
    // body runs only once it is started.
    EXPECT_FALSE(rec->StartCoroutine("S", steps(log, 0.1f)));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Routines, DisablingTheComponentDoesNotStopIt) {
    rec->StartCoroutine("S", steps(log, 0.1f));
    rec->SetEnabled(false);
    frames(10);
    EXPECT_EQ(log.size(), 2u);
}

Routine timeline(std::vector<std::string>& log) {
    co_await WaitForSecondsRealtime{0.5f};
    log.push_back("real");
    co_await WaitForSeconds{0.5f};
    log.push_back("scaled");
}

TEST_F(Routines, ScaledWaitsHoldWhilePausedRealTimeWaitsDoNot) {
    engine.time().setTimeScale(0);
    rec->StartCoroutine("T", timeline(log));
    // The real-time wait of 0.5 s needs 25 frames of 0.02 s, so 26 pass it. The scaled wait then
    // begins at time scale 0 and gains nothing from the next 200.
    frames(26);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    frames(200);
    EXPECT_EQ(log.size(), 1u);
    engine.time().setTimeScale(1);
    frames(26);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

Routine nested(std::vector<std::string>& log) {
    log.push_back("outer");
    co_await steps(log, 0.1f);
    log.push_back("outer done");
    co_await NextFrame{};
    log.push_back("next frame");
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    rec->StartCoroutine("N", nested(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "first"}));
    // The inner wait ends in the fifth frame, and the outer routine continues in that same frame;
    // only NextFrame costs it another one.
    frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "first", "second", "outer done"}));
    frames(1);
    EXPECT_EQ(log.back(), "next frame");
}

Routine selfRemoving(GameObject* obj, std::vector<std::string>& log) {
    co_await NextFrame{};
    // Destroy does not cut the running body short: it goes on to its next co_await and is never
    // resumed from there.
    Destroy(obj);
    log.push_back("after destroy");
    co_await NextFrame{};
    log.push_back("never");
}

TEST_F(Routines, RemovalDropsTheRoutine) {
    rec->StartCoroutine("R", selfRemoving(obj, log));
    frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"after destroy"}));
    EXPECT_EQ(engine.routines().running(), 0u);
}

Routine waitsFor(AsyncOperationPtr op, std::vector<std::string>& log) {
    co_await op;
    log.push_back("done");
}

// The test decides when it finishes; the waiting routine goes on in the first frame after done is
// set.
struct ManualOperation : AsyncOperation {
    bool done = false;
    bool isDone() const override { return done; }
};

TEST_F(Routines, WaitOnAnAsynchronousOperation) {
    auto op = std::make_shared<ManualOperation>();
    rec->StartCoroutine("W", waitsFor(op, log));
    frames(3);
    EXPECT_TRUE(log.empty());
    op->done = true;
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

}  // namespace
}  // namespace sj::test
