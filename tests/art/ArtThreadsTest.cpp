/*
 * Runs forEachOnThreads over several job and thread counts, tallying the runs of each index and
 * the distinct threads that made them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "art/ArtThreads.h"

namespace sj::test {
namespace {

TEST(ArtThreads, EveryIndexRunsOnceWhateverTheThreadCount) {
    struct Case {
        std::size_t count;
        int threads;
    };
    for (const Case c : {Case{0, 4}, Case{1, 4}, Case{7, 1}, Case{100, 3}, Case{5, 16}, Case{64, 0}}) {
        // Atomic, so an index run by two threads at once would still count 2.
        std::vector<std::atomic<int>> runs(c.count);
        std::mutex m;
        std::set<std::thread::id> workers;
        forEachOnThreads(c.count, [&](std::size_t i) {
            ++runs[i];
            // A std::set allows no concurrent inserts, so the jobs take turns here.
            std::lock_guard lock(m);
            workers.insert(std::this_thread::get_id());
        }, c.threads);
        for (std::size_t i = 0; i < c.count; ++i) EXPECT_EQ(runs[i].load(), 1) << c.count << " / " << c.threads << ": " << i;
        // Never more threads than asked for (or than there are jobs).
        if (c.threads > 0) {
            EXPECT_LE(workers.size(), static_cast<std::size_t>(c.threads));
        }
        // For {5, 16} this limit is 5, tighter than 16; {64, 0} meets only this one.
        EXPECT_LE(workers.size(), std::max<std::size_t>(c.count, 1));
    }
}

}  // namespace
}  // namespace sj::test
