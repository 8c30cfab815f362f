/*
 * Schedules Recorder operations by name with Invoke and checks when, how often and whether they
 * run. The run() helper turns a span of seconds into engine frames, and countOf() or the whole
 * journal shows the calls made.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/Log.h"

namespace sj::test {
namespace {

int countOf(const std::string& entry) {
    return static_cast<int>(std::count(journal().begin(), journal().end(), entry));
}

class TimedCalls : public RecorderFixture {
protected:
    void run(double seconds, double step = 0.02) {
        // The small margin absorbs the rounding of repeated addition, which could otherwise add a
        // frame: run(0.48) is meant to give 24 frames of 0.02 s.
        for (double t = 0; t < seconds - 1e-9; t += step) engine.frame(step);
    }
};

TEST_F(TimedCalls, RunsOnceWhenDueAndTwiceWhenScheduledTwice) {
    rec->Invoke("Ping", 0.5f);
    run(0.48);
    EXPECT_EQ(countOf("r.Ping"), 0);
    run(0.02);
    EXPECT_EQ(countOf("r.Ping"), 1);
    rec->Invoke("Ping", 0.1f);
    rec->Invoke("Ping", 0.1f);
    run(1.0);
    EXPECT_EQ(countOf("r.Ping"), 3);
}

TEST_F(TimedCalls, HeldWhilePausedAndKeptWhileInactive) {
    rec->Invoke("Ping", 0.2f);
    engine.time().setTimeScale(0);
    run(5.0);
    EXPECT_EQ(countOf("r.Ping"), 0);
    engine.time().setTimeScale(1);
    obj->SetActive(false);
    // Deactivating the object stops its coroutines but not its timed calls: this one still runs
    // once 0.2 s of scaled time have passed.
    run(0.2);
    EXPECT_EQ(countOf("r.Ping"), 1);
}

TEST_F(TimedCalls, DroppedWhenTheObjectIsRemoved) {
    rec->Invoke("Ping", 0.2f);
    Destroy(obj, 0.1f);
    run(1.0);
    EXPECT_EQ(countOf("r.Ping"), 0);
    EXPECT_EQ(engine.timedCalls().pending(), 0u);
}

TEST_F(TimedCalls, CallDueWithTheRemovalRunsFirst) {
    rec->Invoke("Ping", 0.2f);
    Destroy(obj, 0.2f);
    run(0.4);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r.Ping", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(TimedCalls, UnknownOperationIsRefusedWithAnError) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel l, const std::string& m) {
        if (l == LogLevel::Error) errors.push_back(m);
    });
    rec->Invoke("Nope", 0.1f);
    rec->Invoke("Add", 0.1f);  // needs an argument: not callable by name
    // The sink refers to the local list, so it has to be removed before the test returns.
    Log::SetSink({});
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(engine.timedCalls().pending(), 0u);
}

}  // namespace
}  // namespace sj::test
