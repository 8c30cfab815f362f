/*
 * Hands out indices through one atomic counter, from which the helpers and the calling thread each
 * claim the next until count is reached.
 */
#include "art/ArtThreads.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace sj {

void forEachOnThreads(std::size_t count, const std::function<void(std::size_t)>& work, int threads) {
    if (threads <= 0) {
        const unsigned cores = std::thread::hardware_concurrency();
        threads = cores == 0 ? 1 : static_cast<int>(std::min(cores, 4u));
    }
#ifdef __EMSCRIPTEN__
    threads = 1;
#endif
    // Three jobs on four threads start two helpers; no jobs leave one thread, the caller, and no
    // helper.
    threads = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(threads), std::max<std::size_t>(count, 1)));
    std::atomic<std::size_t> next{0};
    auto take = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) helpers.emplace_back(take);
    take();
    for (auto& h : helpers) h.join();
}

}  // namespace sj
