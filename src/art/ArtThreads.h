#pragma once
// Runs `work(0)` .. `work(count - 1)` on up to `threads` threads (0: as many as the machine
// has cores, at most 4; always one in the web build, which runs on the browser's one
// thread), the calling thread among them, and returns when all are done. Each thread
// takes the next index not yet taken, so put the longest jobs first.
#include <cstddef>
#include <functional>

namespace sj {

void forEachOnThreads(std::size_t count, const std::function<void(std::size_t)>& work, int threads = 0);

}  // namespace sj
