#include "platform/core/TimedCallQueue.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/ClassDescription.h"
#include "platform/core/Log.h"

namespace sj {
namespace {
// Frame times are sums of float steps; a call due "at 0.5 s" must not miss the frame
// whose clock reads 0.49999999.
constexpr double kDueSlack = 1e-6;
}  // namespace

void TimedCallQueue::schedule(Component& target, const Operation& op, double due) {
    heap_.push_back(Entry{due, nextSequence_++, &target, target.lifeToken(), &op});
    std::push_heap(heap_.begin(), heap_.end(), later);
}

void TimedCallQueue::runDue(double now) {
    const std::uint64_t boundary = nextSequence_;
    std::vector<Entry> deferred;
    while (!heap_.empty() && heap_.front().due <= now + kDueSlack) {
        std::pop_heap(heap_.begin(), heap_.end(), later);
        Entry e = std::move(heap_.back());
        heap_.pop_back();
        if (e.sequence >= boundary) {
            deferred.push_back(std::move(e));
            continue;
        }
        if (e.alive.expired()) continue;  // its component was removed
        try {
            e.op->call(*e.target, DataValue{});
        } catch (const std::exception& ex) {
            Log::Error("timed call " + e.op->name + " failed: " + ex.what());
        }
    }
    for (auto& e : deferred) {
        heap_.push_back(std::move(e));
        std::push_heap(heap_.begin(), heap_.end(), later);
    }
}

}  // namespace sj
